
// The site master's part: reads the device values through the device pages in cgi/, follows
// their event stream, shows which controls' devices are offline and sends the user's changes.

// One key per bound parameter: device, module name and type, module, channel, aux and
// parameter, joined so that no two parameters share a key.
function zparameterKey(device, name, type, module, channel, aux, param)
{
    return JSON.stringify([String(device), String(name), String(type), String(module), String(channel),
        String(aux), String(param)]);
}

function zlistItem(list, index)
{
    return list && index < list.length ? list[index] : "";
}

function zproxyKeys(entry)
{
    var keys = [];
    if (entry.raruzoviruControl === true)
        return (entry.protocolTarget || []).slice();
    var devices = entry.device || [];
    for (var j = 0; j < entry.numParam && j < devices.length; j++)
        keys.push(zparameterKey(devices[j], zlistItem(entry.modName, j), zlistItem(entry.modType, j),
            zlistItem(entry.modNum, j), zlistItem(entry.channel, j), zlistItem(entry.aux, j),
            zlistItem(entry.param, j)));
    return keys;
}

// "0x" and the id in upper-case hexadecimal, at least 12 digits.
function zdeviceText(id)
{
    var hex = Number(id).toString(16).toUpperCase();
    while (hex.length < 12)
        hex = "0" + hex;
    return "0x" + hex;
}

function zparseDevice(text)
{
    var digits = String(text || "").replace(/^0x/i, "");
    if (!/^[0-9a-fA-F]+$/.test(digits))
        return NaN;
    return parseInt(digits, 16);
}

// Sends a value to each device parameter of the entry through the write page.
function zsendDeviceValue(entry, value)
{
    var devices = entry.device || [];
    for (var j = 0; j < entry.numParam && j < devices.length; j++)
    {
        var fields = [["DEV", zdeviceText(devices[j])], ["NAME", zlistItem(entry.modName, j)],
            ["MT", zlistItem(entry.modType, j)], ["MOD", zlistItem(entry.modNum, j)],
            ["CH", zlistItem(entry.channel, j)], ["AUX", zlistItem(entry.aux, j)],
            ["PARAM", zlistItem(entry.param, j)], ["V", value], ["TIME", Date.now()]];
        var query = [];
        for (var f = 0; f < fields.length; f++)
            query.push(fields[f][0] + "=" + encodeURIComponent(String(fields[f][1])));
        zrequest("GET", "cgi/ZDSPWrite.php?" + query.join("&"), null, null, zcheckWriteReply);
    }
}

function zreadPage()
{
    zrequest("GET", "cgi/ZDSPReadPage.php?PAGE=" + encodeURIComponent(String(G_pageIndex)), null, null,
        function (request)
        {
            zprocessXMLReply(zparseXML(request.responseText));
        });
}

function zopenEventStream()
{
    var source = new EventSource("cgi/ZDSPUpdate.php");
    source.onmessage = function (event)
    {
        if (!window.DOMParser)
        {
            zalertOnce("xml", "ZBaseCore->ZprocessServerEvent: Browser does not support XML parsing. Cannot process server side event!");
            return;
        }
        zprocessXMLReply(zparseXML(event.data));
    };
}

function zprocessXMLReply(doc)
{
    if (!doc || doc.getElementsByTagName("ERROR").length > 0)
        return;
    var beats = doc.getElementsByTagName("HEARTBEAT");
    for (var h = 0; h < beats.length; h++)
        zrecordHeartbeat(zparseDevice(beats[h].getAttribute("DEV")));
    var rows = doc.getElementsByTagName("DSP");
    var deviceText = null, device = NaN, deviceKey = "NaN"; // a reply's rows mostly share their device
    for (var r = 0; r < rows.length; r++)
    {
        var row = rows[r];
        var id = row.getAttribute("DEV");
        if (id !== deviceText || r === 0)
        {
            deviceText = id;
            device = zparseDevice(id);
            deviceKey = String(device);
        }
        var name = row.getAttribute("NAME"), type = row.getAttribute("MT"), module = row.getAttribute("MOD");
        var channel = row.getAttribute("CH"), aux = row.getAttribute("AUX"), param = row.getAttribute("PARAM");
        var text = row.getAttribute("V");
        var value = text === null || text.trim() === "" ? NaN : Number(text);
        if (isNaN(value))
        {
            // A row without a number shows nothing: no control takes a value that is not one.
            alert("Error in processing XML data value is Null\n Device : " + device + " NAME : " + name + " MT : " +
                type + " MOD : " + module + " CH : " + channel + " AUX : " + aux + " PARAM : " + param + " V : " +
                text + "\n");
            continue;
        }
        if (G_pollingMode)
            zrecordHeartbeat(device);
        var entries = zentriesOf(deviceKey, name, type, module, channel, aux, param);
        if (!entries)
            continue;
        for (var i = 0; i < entries.length; i++)
        {
            var entry = entries[i];
            ZupdateControlObjectValue(entry, zclamp(value, entry.min, entry.max));
        }
    }
}

// The entries showing each parameter, once each and in the object list's order: a map by the
// first part of the parameter's key (see zparameterKey), of maps by the next, the last giving
// the entries. A reply's attribute texts are looked up as they are, without a key made per row.
function zentriesByKey()
{
    if (G_entriesByKey)
        return G_entriesByKey;
    G_entriesByKey = new Map();
    for (var i = 0; i < G_objectList.length; i++)
    {
        var entry = G_objectList[i];
        if (!entry || !entry.proxyKey || entry.raruzoviruControl === true)
            continue;
        for (var k = 0; k < entry.proxyKey.length; k++)
        {
            var parts = JSON.parse(entry.proxyKey[k]), level = G_entriesByKey;
            for (var p = 0; p < parts.length - 1; p++)
            {
                var next = level.get(parts[p]);
                if (!next)
                    level.set(parts[p], next = new Map());
                level = next;
            }
            var last = parts[parts.length - 1], list = level.get(last);
            if (!list)
                level.set(last, [entry]);
            else if (list[list.length - 1] !== entry)
                list.push(entry);
        }
    }
    return G_entriesByKey;
}

// The entries of a parameter given as zparameterKey takes it, the device already a text.
function zentriesOf(device, name, type, module, channel, aux, param)
{
    var level = zentriesByKey().get(device);
    level = level && level.get(String(name));
    level = level && level.get(String(type));
    level = level && level.get(String(module));
    level = level && level.get(String(channel));
    level = level && level.get(String(aux));
    return level && level.get(String(param));
}

function ZrefreshControlOffMasks()
{
    for (var i = 0; i < G_objectList.length; i++)
    {
        var entry = G_objectList[i];
        if (!entry || typeof entry.numParam !== "number" || !entry.controlOff)
            continue;
        var offline = false;
        var devices = entry.device || [];
        for (var d = 0; d < devices.length; d++)
        {
            var at = G_deviceIDs.indexOf(devices[d]);
            if (at >= 0 && !G_deviceList[at].online)
                offline = true;
        }
        zshow(entry.controlOff, offline);
    }
}

function zstartUp()
{
}
