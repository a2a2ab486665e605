// Text boxes of web panel pages: a text value shown and typed as it is.

function ZtextBoxInit(entry)
{
    var obj = zelement(entry, "_Obj"), holder = zelement(entry, "_ValueHolder"), field = zelement(entry, "_Value");
    var off = zelement(entry, "_Off");
    if (!obj || !holder || !field || !off)
    {
        alert("ZTextBox->ZtextBoxInit: Cannot find object: " + entry.objName + " Object Initialization Failed!");
        return false;
    }
    var w = entry.width, h = entry.height;
    entry.objectValue = "";
    entry.displayValue = "";
    entry.isStringData = true;
    entry.controlOff = off;
    zplace(entry, obj);
    obj.style.backgroundColor = "black";
    holder.style.backgroundColor = entry.objColor;
    ZTop(holder, 0);
    ZLeft(holder, 0);
    zsize(holder, w - 2, h - 2);
    zsize(field, w - 2, h - 2);
    field.style.fontSize = entry.fontSize + "px";
    field.style.color = entry.textColor;
    zsize(off, w - 2, h - 2);
    if (entry.nonControl !== true)
    {
        field.addEventListener("change", function () { ZsetTextBoxValue(entry, zgetText(field)); });
        field.addEventListener("keydown", function (event)
        {
            if (event.key === "Enter" || event.keyCode === 13)
                ZsetTextBoxValue(entry, zgetText(field));
        });
    }
    else
        field.readOnly = true;
    ZupdateTexBoxValue(entry, "");
    return true;
}

function ZsetTextBoxValue(entry, value)
{
    if (!entry)
    {
        alert("ZTextBox->ZsetTextBoxValue: Null text box object. operation abort");
        return;
    }
    if (String(value) === entry.objectValue)
        return;
    ZupdateTexBoxValue(entry, value);
    ZqueueNetworkUpdate(entry);
}

function ZupdateTexBoxValue(entry, value)
{
    if (!entry)
    {
        alert("ZTextBox->ZupdateTexBoxValue: Null text box object. operation abort");
        return;
    }
    var text = value === null || value === undefined ? "" : String(value);
    if (text === entry.objectValue)
        return;
    entry.objectValue = text;
    entry.displayValue = text;
    zsetText(zelement(entry, "_Value"), text);
}
