// LEDs of web panel pages: lit for any value but 0.

function ZledInit(entry)
{
    var obj = zelement(entry, "_Obj"), onMask = zelement(entry, "_OnMask"), offMask = zelement(entry, "_OffMask");
    var off = zelement(entry, "_Off");
    if (!obj || !onMask || !offMask || !off)
    {
        alert("ZLed->ZledInit: Cannot find object: " + entry.objName + " Object Initialization Failed!");
        return false;
    }
    entry.objectValue = -1;
    entry.controlOff = off;
    zplace(entry, obj);
    obj.style.backgroundColor = entry.objColor;
    obj.style.borderColor = entry.borderColor;
    onMask.style.backgroundColor = entry.ledColor;
    var field = zelement(entry, "_Value");
    if (field)
    {
        field.style.fontSize = entry.fontSize + "px";
        zsetText(field, ZconvertObjectValueToDisplayValue(entry, entry.threshold) + (entry.unit || ""));
    }
    zsize(off, entry.width - 2, entry.height - 2);
    ZupdateLedValue(entry, entry.uimin);
    return true;
}

function ZupdateLedValue(entry, value)
{
    if (!entry)
    {
        alert("ZLed->ZupdateLedValue: Null led object. operation abort");
        return;
    }
    if (value === entry.objectValue)
        return;
    entry.objectValue = value;
    entry.displayValue = ZconvertObjectValueToDisplayValue(entry, value);
    var lit = Number(value) !== 0;
    if (entry.reverse === true)
        lit = !lit;
    zshow(zelement(entry, "_OffMask"), !lit);
}
