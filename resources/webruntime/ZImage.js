// Images of web panel pages: the user's picture from the images folder.

function ZimageInit(entry)
{
    var obj = zelement(entry, "_Obj");
    if (!obj)
    {
        alert("Cannot find object: " + entry.objName + "Object Initialization Failed!");
        return false;
    }
    zplace(entry, obj);
    obj.style.background = zcssURL("images/" + (entry.image === undefined ? "" : entry.image)) + " no-repeat";
    obj.style.backgroundSize = (entry.width - 2) + "px " + (entry.height - 2) + "px";
    return true;
}
