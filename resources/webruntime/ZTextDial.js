// Dials of web panel pages: rotary, simple, text, compact, up-down and up-down scale dials.

// Elements each kind needs besides "_Obj", "_ValueHolder", "_Value" and "_Off".
var G_dialParts = {
    Dial: ["_RotateThumb", "_Up", "_Down"],
    SimpleDial: ["_RotateThumb", "_RotateMark", "_Up", "_Down"],
    TextDial: ["_Thumb", "_Indicator"],
    CompactDial: ["_Thumb", "_Indicator"],
    UpDownScaleDial: ["_1X", "_5X", "_10X", "_Up", "_Down"],
    UpDownDial: ["_Up", "_Down"]
};

function ZtextDialInit(entry)
{
    var parts = {};
    var names = ["_Obj", "_ValueHolder", "_Value", "_Off"].concat(G_dialParts[entry.objType] || []);
    for (var i = 0; i < names.length; i++)
    {
        parts[names[i]] = zelement(entry, names[i]);
        if (!parts[names[i]])
        {
            alert("ZTextDial->ZtextDialInit: Cannot find object: " + entry.objName + " Object Initialization Failed!");
            return false;
        }
    }
    var w = entry.width, h = entry.height;
    var obj = parts._Obj, holder = parts._ValueHolder, field = parts._Value;
    var control = entry.nonControl !== true;
    entry.objectValue = -999999;
    entry.objectScaleValue = 1;
    entry.controlOff = parts._Off;
    zplace(entry, obj);
    obj.style.backgroundColor = "black";
    holder.style.backgroundColor = entry.objColor;
    field.style.fontSize = entry.fontSize + "px";
    field.style.color = entry.textColor;
    zsize(parts._Off, w - 2, h - 2);

    var u = Math.round((w - 2) / 5) - 2;
    switch (entry.objType)
    {
    case "Dial":
    case "SimpleDial":
        obj.style.backgroundColor = entry.objColor;
        obj.style.borderColor = entry.borderColor;
        entry.scaleLength = h - 4;
        var rotate = parts._RotateThumb;
        if (entry.objType === "Dial")
            zsize(rotate, w - 2, w - 2);
        else
        {
            zsize(rotate, w - 18, w - 18);
            rotate.style.backgroundColor = entry.objKnobColor;
            rotate.style.borderColor = entry.objRailColor;
            rotate.style.borderRadius = (w / 2) + "px";
            ZTop(parts._RotateMark, (w - 26) / 2);
            ZLeft(parts._RotateMark, w - 26);
        }
        zsize(parts._Up, 5, 5);
        zsize(parts._Down, 5, 5);
        ZTop(parts._Up, w - 9);
        ZTop(parts._Down, w - 9);
        ZLeft(parts._Up, w - 9);
        ZLeft(parts._Down, 0);
        ZTop(holder, w - 2);
        ZLeft(holder, 0);
        zsize(holder, w - 2, 20);
        zsize(field, w - 2, 20);
        if (control)
            rotate.addEventListener("mousedown", function (event) { zdialVerticalDragStart(event, entry); });
        break;
    case "TextDial":
        var s = Math.round((w - 2) / 5);
        obj.style.backgroundColor = entry.objColor;
        obj.style.borderColor = entry.borderColor;
        entry.scaleLength = h - 4;
        parts._Thumb.style.backgroundColor = "transparent";
        parts._Thumb.style.borderColor = "transparent";
        zsize(parts._Thumb, s - 1, entry.scaleLength);
        ZLeft(parts._Thumb, w - 1 - s);
        ZLeft(parts._Indicator, w - 1 - s);
        zsize(parts._Indicator, s);
        zsize(holder, w - 1 - s, h - 2);
        zsize(field, w - 1 - s, h - 2);
        if (control)
            parts._Thumb.addEventListener("mousedown", function (event) { zdialVerticalDragStart(event, entry); });
        break;
    case "CompactDial":
        obj.style.borderColor = entry.borderColor;
        entry.scaleLength = w - 4;
        parts._Thumb.style.backgroundColor = "transparent";
        parts._Thumb.style.borderColor = "transparent";
        parts._Thumb.style.cursor = "ew-resize";
        zsize(parts._Thumb, w - 4, h - 4);
        ZTop(parts._Thumb, 2);
        ZLeft(parts._Thumb, 2);
        ZTop(parts._Indicator, 2);
        ZLeft(parts._Indicator, 2);
        zsize(parts._Indicator, 20, h - 4);
        parts._Indicator.style.opacity = "0.4";
        zsize(holder, w - 2, h - 2);
        zsize(field, w - 2, h - 2);
        if (control)
            parts._Thumb.addEventListener("mousedown", function (event) { zdialHorizontalDragStart(event, entry); });
        break;
    case "UpDownScaleDial":
        var sw = Math.round((w - 2) / 3) - 3, t = Math.round((h - 2) / 3);
        obj.style.borderColor = entry.borderColor;
        var scales = [[parts._1X, 1, "1.0"], [parts._5X, 5, "0.3"], [parts._10X, 10, "0.3"]];
        for (var k = 0; k < scales.length; k++)
        {
            zsize(scales[k][0], sw, t);
            ZTop(scales[k][0], h - t - 4);
            ZLeft(scales[k][0], k * (sw + 4));
            scales[k][0].style.opacity = scales[k][2];
            if (control)
                scales[k][0].addEventListener("click", zdialScaleHandler(entry, scales, k));
        }
        zsize(parts._Up, u, h - t - 6);
        zsize(parts._Down, u, h - t - 6);
        ZTop(parts._Up, 0);
        ZTop(parts._Down, 0);
        ZLeft(parts._Up, w - u - 4);
        ZLeft(parts._Down, 0);
        ZLeft(holder, u + 1);
        zsize(holder, w - 2 * u - 4, h - t - 4);
        zsize(field, w - 2 * u - 4, h - t - 4);
        break;
    case "UpDownDial":
        obj.style.borderColor = entry.borderColor;
        zsize(parts._Up, u, h - 4);
        zsize(parts._Down, u, h - 4);
        ZTop(parts._Up, 0);
        ZTop(parts._Down, 0);
        ZLeft(parts._Up, w - u - 4);
        ZLeft(parts._Down, 0);
        ZLeft(holder, u + 1);
        zsize(holder, w - 2 * u - 4, h - 2);
        zsize(field, w - 2 * u - 4, h - 2);
        break;
    }
    if (control)
    {
        if (parts._Up)
            parts._Up.addEventListener("click", function () { zdialStep(entry, 1); });
        if (parts._Down)
            parts._Down.addEventListener("click", function () { zdialStep(entry, -1); });
        zattachTyping(entry, field, ZsetDialValue);
    }
    else
        field.readOnly = true;
    ZupdateDialValue(entry, typeof entry.min === "number" ? entry.min : entry.uimin);
    return true;
}

function zdialScaleHandler(entry, scales, chosen)
{
    return function ()
    {
        entry.objectScaleValue = scales[chosen][1];
        for (var k = 0; k < scales.length; k++)
            scales[k][0].style.opacity = k === chosen ? "1.0" : "0.3";
    };
}

function zdialStep(entry, direction)
{
    ZsetDialValue(entry, zclamp(entry.objectValue + direction * entry.uistep * entry.objectScaleValue,
                                entry.uimin, entry.uimax));
}

function zdialRange(entry)
{
    return entry.uimax - entry.uimin;
}

function zdialVerticalDragStart(event, entry)
{
    var thumb = entry ? (zelement(entry, "_RotateThumb") || zelement(entry, "_Thumb")) : null;
    if (!entry || !thumb)
    {
        alert("ZTextDial->zdialVerticalDragStart: Cannot locate Dial Thumb. Operation Aborted!");
        return;
    }
    event.preventDefault();
    var length = entry.scaleLength;
    zdragValue(entry, true, length - zscalePosition(entry, entry.objectValue, length), event.screenY, ZsetDialValue);
}

function zdialHorizontalDragStart(event, entry)
{
    var thumb = entry ? zelement(entry, "_Thumb") : null;
    if (!entry || !thumb)
    {
        alert("ZTextDial->zdialHorizontalDragStart: Cannot locate Dial Thumb. Operation Aborted!");
        return;
    }
    event.preventDefault();
    var indicator = zelement(entry, "_Indicator");
    if (indicator)
        indicator.style.opacity = "0.6";
    zdragValue(entry, false, zscalePosition(entry, entry.objectValue, entry.scaleLength), event.screenX,
               ZsetDialValue, function ()
    {
        if (indicator)
            indicator.style.opacity = "0.4";
    });
}

function ZsetDialValue(entry, value)
{
    if (!entry)
    {
        alert("ZTextDial->ZsetDialValue: Null dial object. operation abort");
        return;
    }
    if (value === entry.objectValue)
        return;
    ZupdateDialValue(entry, value);
    ZqueueNetworkUpdate(entry);
}

function ZupdateDialValue(entry, value)
{
    if (!entry)
    {
        alert("ZTextDial->ZupdateDialValue: Null dial object. operation abort");
        return;
    }
    if (value === entry.objectValue)
        return;
    value = zclamp(value, entry.min, entry.max);
    entry.objectValue = value;
    entry.displayValue = ZconvertObjectValueToDisplayValue(entry, value);
    var pos = zscalePosition(entry, value, entry.scaleLength);
    switch (entry.objType)
    {
    case "TextDial":
        zmove(zelement(entry, "_Indicator"), "top", entry.scaleLength - pos);
        break;
    case "CompactDial":
        zsize(zelement(entry, "_Indicator"), pos);
        break;
    case "Dial":
    case "SimpleDial":
        var rotate = zelement(entry, "_RotateThumb");
        var range = zdialRange(entry);
        var angle = range > 0 ? Math.round(270 * (zclamp(value, entry.uimin, entry.uimax) - entry.uimin) / range) : 0;
        if (rotate)
            rotate.style.transform = "rotate(" + (angle + 135) + "deg)";
        break;
    }
    zsetText(zelement(entry, "_Value"), entry.displayValue + (entry.unit || ""));
}
