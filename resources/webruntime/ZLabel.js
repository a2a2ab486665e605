// Labels of web panel pages.

function ZlabelInit(entry)
{
    var obj = zelement(entry, "_Obj"), name = zelement(entry, "_Name");
    if (!obj || !name)
    {
        alert("Cannot find object: " + entry.objName + "Object Initialization Failed!");
        return false;
    }
    zplace(entry, obj);
    var boxes = [obj, name];
    for (var i = 0; i < boxes.length; i++)
    {
        boxes[i].style.backgroundColor = entry.objColor;
        boxes[i].style.borderColor = entry.borderColor;
    }
    name.style.color = entry.textColor;
    zsize(name, entry.width - 4);
    name.style.fontSize = entry.fontSize + "px";
    ZTop(name, Math.round((entry.height - entry.fontSize - 4) / 2));
    zsetText(name, entry.labelText === undefined ? "" : entry.labelText);
    return true;
}
