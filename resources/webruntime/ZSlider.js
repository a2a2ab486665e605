// Vertical and horizontal sliders (plain and simple) of web panel pages.

function zsliderVertical(entry)
{
    return entry.objType === "VerticalSlider" || entry.objType === "VerticalSimpleSlider";
}

function ZsliderInit(entry)
{
    var obj = zelement(entry, "_Obj"), slit = zelement(entry, "_Slit"), thumb = zelement(entry, "_Thumb");
    var holder = zelement(entry, "_ValueHolder"), field = zelement(entry, "_Value"), off = zelement(entry, "_Off");
    if (!obj || !slit || !thumb || !holder || !field || !off)
    {
        alert("ZSlider->ZsliderInit: Cannot find object: " + entry.objName + "Object Initialization Failed!");
        return false;
    }
    var w = entry.width, h = entry.height;
    entry.objectValue = -999999;
    entry.controlOff = off;
    zplace(entry, obj);
    obj.style.backgroundColor = entry.objColor;
    obj.style.borderColor = entry.borderColor;
    field.style.fontSize = entry.fontSize + "px";
    field.style.color = entry.textColor;
    zsize(off, w - 2, h - 2);
    var simple = entry.objType.indexOf("Simple") >= 0;
    if (zsliderVertical(entry))
    {
        entry.scaleLength = simple ? h - 39 : h - 54;
        zsize(slit, null, entry.scaleLength + (simple ? 7 : 15));
        ZLeft(slit, Math.round((w - 4) / 2));
        ZLeft(thumb, Math.round((w - (simple ? 34 : 30)) / 2));
    }
    else
    {
        entry.scaleLength = simple ? w - 19 : w - 32;
        zsize(slit, entry.scaleLength + (simple ? 5 : 20));
        ZTop(slit, Math.round((h - 22) / 2));
        ZTop(thumb, Math.round((h - 50) / 2));
    }
    if (simple)
    {
        slit.style.backgroundColor = entry.objRailColor;
        thumb.style.backgroundColor = entry.objKnobColor;
        thumb.style.borderColor = entry.objRailColor;
    }
    zsize(holder, w - 2);
    ZTop(holder, h - 22);
    zsize(field, w - 2);

    if (entry.nonControl !== true)
    {
        thumb.addEventListener("mousedown", function (event) { zsliderDragStart(event, entry); });
        zattachTyping(entry, field, ZsetSliderValue);
    }
    else
        field.readOnly = true;
    ZupdateSliderValue(entry, typeof entry.min === "number" ? entry.min : entry.uimin);
    return true;
}

function zsliderDragStart(event, entry)
{
    var thumb = entry ? zelement(entry, "_Thumb") : null;
    if (!entry || !thumb)
    {
        alert("ZSlider->zsliderDragStart: Cannot locate Slider Thumb. Operation Aborted!");
        return;
    }
    event.preventDefault();
    var vertical = zsliderVertical(entry);
    zdragValue(entry, vertical, vertical ? ZTop(thumb) : ZLeft(thumb), vertical ? event.screenY : event.screenX,
               ZsetSliderValue);
}

function ZsetSliderValue(entry, value)
{
    if (!entry)
    {
        alert("ZSlider->ZsetSliderValue: Null slider object. operation abort");
        return;
    }
    if (value === entry.objectValue)
        return;
    ZupdateSliderValue(entry, value);
    ZqueueNetworkUpdate(entry);
}

function ZupdateSliderValue(entry, value)
{
    if (!entry)
    {
        alert("ZSlider->ZupdateSliderValue: Null slider object. operation abort");
        return;
    }
    if (value === entry.objectValue)
        return;
    value = zclamp(value, entry.min, entry.max);
    entry.objectValue = value;
    entry.displayValue = ZconvertObjectValueToDisplayValue(entry, value);
    var thumb = zelement(entry, "_Thumb");
    var pos = zscalePosition(entry, value, entry.scaleLength);
    if (zsliderVertical(entry))
        zmove(thumb, "top", entry.scaleLength - pos);
    else
        zmove(thumb, "left", pos);
    zsetText(zelement(entry, "_Value"), entry.displayValue + (entry.unit || ""));
}
