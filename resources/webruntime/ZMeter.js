// Vertical and horizontal meters of web panel pages, with or without a held peak.

function zmeterVertical(entry)
{
    return entry.objType === "VerticalMeter" || entry.objType === "VerticalPeakMeter";
}

function zmeterHasPeak(entry)
{
    return entry.objType === "VerticalPeakMeter" || entry.objType === "HorizontalPeakMeter";
}

function ZmeterInit(entry)
{
    var obj = zelement(entry, "_Obj"), mask = zelement(entry, "_Mask"), offMask = zelement(entry, "_OffMask");
    var scale = zelement(entry, "_Scale"), holder = zelement(entry, "_ValueHolder"), field = zelement(entry, "_Value");
    var off = zelement(entry, "_Off"), peak = zelement(entry, "_Peak");
    if (!obj || !mask || !offMask || !scale || !holder || !field || !off)
    {
        alert("ZMeter->ZmeterInit: Cannot find object: " + entry.objName + "Object Initialization Failed!");
        return false;
    }
    var w = entry.width, h = entry.height;
    entry.objectValue = -999999;
    entry.peakValue = -999999;
    entry.peakAge = -1;
    entry.controlOff = off;
    zplace(entry, obj);
    obj.style.backgroundColor = entry.objColor;
    obj.style.borderColor = entry.borderColor;
    zshow(peak, false);
    field.style.fontSize = entry.fontSize + "px";
    zsize(off, w - 2, h - 2);
    scale.style.backgroundColor = entry.objLEDColor;
    if (zmeterVertical(entry))
    {
        var length = entry.scaleLength = h - 27;
        var boxes = [mask, offMask];
        for (var i = 0; i < boxes.length; i++)
        {
            ZLeft(boxes[i], 5);
            ZTop(boxes[i], 5);
            zsize(boxes[i], w - 12, length);
        }
        mask.style.backgroundSize = (w - 12) + "px " + length + "px";
        ZLeft(scale, 5);
        zsize(scale, w - 12);
        ZLeft(peak, 5);
        zsize(peak, w - 12, Math.round(length / 16));
    }
    else
    {
        var travel = entry.scaleLength = w - 12;
        ZLeft(mask, 5);
        ZTop(mask, 3);
        zsize(mask, w - 12, h - 22);
        mask.style.backgroundSize = (w - 12) + "px " + (h - 22) + "px";
        ZLeft(offMask, 5);
        ZTop(offMask, 3);
        zsize(offMask, travel, h - 22);
        ZLeft(scale, 5);
        ZTop(scale, 3);
        zsize(scale, null, h - 22);
        ZTop(peak, 3);
        zsize(peak, Math.round(travel / 16), h - 22);
    }
    zsize(holder, w - 2);
    ZTop(holder, h - 22);
    zsize(field, w - 2);
    ZupdateMeterValue(entry, typeof entry.min === "number" ? entry.min : entry.uimin);
    return true;
}

function ZupdateMeterValue(entry, value)
{
    if (!entry)
    {
        alert("ZMeter->ZupdateMeterValue: Null meter object. operation abort");
        return;
    }
    if (value === entry.objectValue)
        return;
    entry.objectValue = value;
    entry.displayValue = ZconvertObjectValueToDisplayValue(entry, value);
    var v = zclamp(value, entry.uimin, entry.uimax);
    var range = entry.uimax - entry.uimin, length = entry.scaleLength;
    var pos = range > 0 ? Math.round(Math.round((v - entry.uimin) / range * 16) * length / 16) : 0;
    var scale = zelement(entry, "_Scale"), peak = zelement(entry, "_Peak");
    var vertical = zmeterVertical(entry);
    if (vertical)
    {
        zmove(scale, "top", length - pos + 5);
        zsize(scale, null, pos);
    }
    else
        zsize(scale, pos);
    zsetText(zelement(entry, "_Value"), entry.displayValue + (entry.unit || ""));
    if (!zmeterHasPeak(entry))
        return;
    if (v > entry.peakValue && v > entry.uimin)
    {
        entry.peakValue = v;
        entry.peakAge = 2;
        if (pos > 0)
        {
            if (vertical)
                zmove(peak, "top", length - pos + 5);
            else
                zmove(peak, "left", pos + 5 - Math.round(length / 16));
            zshow(peak, true);
        }
        else
            zshow(peak, false);
    }
    else if (v === entry.peakValue)
        entry.peakAge = 2;
}

// Every two seconds: a peak not reached again since the last two ticks goes away.
function ZupdateMeterPeak(entry)
{
    if (!entry)
    {
        alert("ZMeter->ZupdateMeterPeak: Null meter object. operation abort");
        return;
    }
    if (!zmeterHasPeak(entry) || entry.peakAge <= 0)
        return;
    entry.peakAge--;
    if (entry.peakAge === 0)
    {
        zshow(zelement(entry, "_Peak"), false);
        entry.peakAge = -1;
        entry.peakValue = -999999;
    }
}
