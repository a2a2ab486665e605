// Option dials of web panel pages: a list of value texts.

// The most items a list offers, whatever range its entry gives.
var G_optionLimit = 4096;

function ZoptionInit(entry)
{
    var obj = zelement(entry, "_Obj"), select = zelement(entry, "_Select"), off = zelement(entry, "_Off");
    if (!obj || !select || !off)
    {
        alert("ZOption->ZoptionInit: Cannot find object: " + entry.objName + " Object Initialization Failed!");
        return false;
    }
    var w = entry.width, h = entry.height;
    entry.controlOff = off;
    zplace(entry, obj);
    obj.style.backgroundColor = entry.objColor;
    obj.style.borderColor = entry.borderColor;
    zsize(select, w - 2, h - 2);
    select.style.backgroundColor = entry.objColor;
    select.style.color = entry.textColor;
    select.style.fontSize = entry.fontSize + "px";
    zsize(off, w - 2, h - 2);
    if (entry.nonControl !== true)
        select.addEventListener("change", function ()
        {
            if (select.selectedIndex >= 0)
                ZsetOptionValue(entry, entry.uimin + select.selectedIndex);
        });
    else
        select.disabled = true;
    if (entry.dynamicOptions !== true)
    {
        // A device's own list of texts offers the values 1 to its length, as a list it sends does.
        if (entry.raruzoviruControl === true && entry.mapStr === true && entry.str)
        {
            entry.min = entry.uimin = 1;
            entry.max = entry.uimax = entry.str.length;
        }
        ZoptionValueListSetup(entry);
    }
    ZupdateOptionValue(entry, entry.uimin);
    return true;
}

// One item per value from uimin to uimax (at most G_optionLimit), showing the display text of
// the value less one.
function ZoptionValueListSetup(entry)
{
    var select = entry ? zelement(entry, "_Select") : null;
    if (!select)
    {
        alert("ZOption->ZoptionValueListSetup: Null option object. operation abort");
        return;
    }
    while (select.options.length > 0)
        select.remove(0);
    var last = Math.min(entry.uimax, entry.uimin + G_optionLimit - 1);
    for (var i = entry.uimin; i <= last; i++)
    {
        var item = document.createElement("option");
        item.style.backgroundColor = entry.objColor;
        item.style.color = entry.textColor;
        item.style.fontSize = entry.fontSize + "px";
        item.style.height = (entry.height - 2) + "px";
        item.textContent = ZconvertObjectValueToDisplayValue(entry, i - 1) + (entry.unit || "");
        select.appendChild(item);
    }
    if (typeof entry.objectValue === "number")
        select.selectedIndex = entry.objectValue - entry.uimin;
}

function ZsetOptionValue(entry, value)
{
    if (!entry)
    {
        alert("ZOption->ZsetOptionValue: Null option object. operation abort");
        return;
    }
    if (value === entry.objectValue)
        return;
    ZupdateOptionValue(entry, value);
    ZqueueNetworkUpdate(entry);
}

function ZupdateOptionValue(entry, value)
{
    if (!entry)
    {
        alert("ZOption->ZupdateOptionValue: Null option object. operation abort");
        return;
    }
    value = zclamp(value, entry.uimin, entry.uimax);
    if (value === entry.objectValue)
        return;
    entry.objectValue = value;
    entry.displayValue = ZconvertObjectValueToDisplayValue(entry, value);
    var select = zelement(entry, "_Select");
    if (select)
        select.selectedIndex = value - entry.uimin;
}
