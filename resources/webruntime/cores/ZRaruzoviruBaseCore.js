
// A Raruzoviru DSP device's part: reads the device values through JSON requests to "api",
// follows the event stream "sse" and sends the user's changes.

// A control's replies are matched by its protocol targets.
function zproxyKeys(entry)
{
    return entry.raruzoviruControl === true ? (entry.protocolTarget || []).slice() : [];
}

// Only the device's own controls (its protocol targets) are sent to it.
function zsendDeviceValue()
{
}

function zreadPage()
{
    var targets = [];
    for (var i = 0; i < G_objectList.length; i++)
    {
        var entry = G_objectList[i];
        if (!zhasKind(entry) || !entry.protocolTarget)
            continue;
        for (var t = 0; t < entry.protocolTarget.length; t++)
        {
            if (entry.objType === "OptionDial" && entry.dynamicOptions === true)
                targets.push(entry.protocolTarget[t] + ".dynamiclist");
            targets.push(entry.protocolTarget[t]);
        }
    }
    zrequest("POST", "api", zjsonBody("get", targets), "application/json", function (request)
    {
        zprocessJSONReply(request.responseText);
    });
}

function zopenEventStream()
{
    var source = new EventSource("sse");
    source.addEventListener("sse-message", function (event)
    {
        if (!window.JSON)
        {
            zalertOnce("json", "ZBaseCore->zProcessRaruzoviruServerEvent: Browser does not support XML parsing. Cannot process server side event!");
            return;
        }
        zprocessJSONReply(event.data);
    });
}

function zprocessJSONReply(text)
{
    var reply;
    try
    {
        reply = JSON.parse(text);
    }
    catch (e)
    {
        return;
    }
    if (!reply || typeof reply !== "object" || Array.isArray(reply))
        return;
    var suffix = ".dynamiclist";
    for (var key in reply)
    {
        if (!Object.prototype.hasOwnProperty.call(reply, key))
            continue;
        var value = reply[key];
        var dynamic = key.length > suffix.length && key.slice(-suffix.length) === suffix;
        var target = dynamic ? key.slice(0, -suffix.length) : key;
        for (var i = 0; i < G_objectList.length; i++)
        {
            var entry = G_objectList[i];
            if (!zhasKind(entry) || !entry.protocolTarget || entry.protocolTarget.indexOf(target) < 0)
                continue;
            if (dynamic)
            {
                var items = String(value).split(" ").filter(function (item) { return item !== ""; });
                entry.min = entry.uimin = 1;
                entry.max = entry.uimax = items.length;
                entry.mapStr = true;
                entry.str = items;
                if (entry.zinitialised && typeof window.ZoptionValueListSetup === "function")
                    ZoptionValueListSetup(entry);
            }
            else if (entry.isStringData)
                ZupdateControlObjectValue(entry, value);
            else if (typeof value === "number" || (typeof value === "string" && value.trim() !== "" && !isNaN(Number(value))))
                ZupdateControlObjectValue(entry, zclamp(Number(value), entry.min, entry.max));
        }
    }
}

// The device's own state is not told: every control-off mask is hidden.
function ZrefreshControlOffMasks()
{
    for (var i = 0; i < G_objectList.length; i++)
    {
        var entry = G_objectList[i];
        if (entry && entry.controlOff)
            zshow(entry.controlOff, false);
    }
}

function zstartUp()
{
    ZrefreshControlOffMasks();
}
