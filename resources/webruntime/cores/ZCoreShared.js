// Core of the web panel pages, the part both kinds of device share: starts every item of the
// page's object list, shows texts and values, keeps the page's one drag and the touch relay,
// queues the user's changes and follows which devices are online. Each kind's own part follows
// it in the same file.

// Handlers of every kind of entry: init, then update (null for kinds that show no device value).
var G_objectHandlers = {
    VerticalSlider: ["ZsliderInit", "ZupdateSliderValue"],
    HorizontalSlider: ["ZsliderInit", "ZupdateSliderValue"],
    VerticalSimpleSlider: ["ZsliderInit", "ZupdateSliderValue"],
    HorizontalSimpleSlider: ["ZsliderInit", "ZupdateSliderValue"],
    ToggleButton: ["ZbuttonInit", "ZupdateButtonValue"],
    ToggleRoundButton: ["ZbuttonInit", "ZupdateButtonValue"],
    ToggleColorButton: ["ZbuttonInit", "ZupdateButtonValue"],
    ToggleImageButton: ["ZbuttonInit", "ZupdateButtonValue"],
    ToggleSimpleButton: ["ZbuttonInit", "ZupdateButtonValue"],
    ActionButton: ["ZbuttonInit", "ZupdateButtonValue"],
    ActionRoundButton: ["ZbuttonInit", "ZupdateButtonValue"],
    ActionColorButton: ["ZbuttonInit", "ZupdateButtonValue"],
    ActionImageButton: ["ZbuttonInit", "ZupdateButtonValue"],
    ActionSimpleButton: ["ZbuttonInit", "ZupdateButtonValue"],
    MomentaryImageButton: ["ZbuttonInit", "ZupdateButtonValue"],
    MomentarySimpleButton: ["ZbuttonInit", "ZupdateButtonValue"],
    PageButton: ["ZbuttonInit", null],
    PageImageButton: ["ZbuttonInit", null],
    VerticalMeter: ["ZmeterInit", "ZupdateMeterValue"],
    HorizontalMeter: ["ZmeterInit", "ZupdateMeterValue"],
    VerticalPeakMeter: ["ZmeterInit", "ZupdateMeterValue"],
    HorizontalPeakMeter: ["ZmeterInit", "ZupdateMeterValue"],
    OptionDial: ["ZoptionInit", "ZupdateOptionValue"],
    Dial: ["ZtextDialInit", "ZupdateDialValue"],
    SimpleDial: ["ZtextDialInit", "ZupdateDialValue"],
    TextDial: ["ZtextDialInit", "ZupdateDialValue"],
    UpDownDial: ["ZtextDialInit", "ZupdateDialValue"],
    UpDownScaleDial: ["ZtextDialInit", "ZupdateDialValue"],
    CompactDial: ["ZtextDialInit", "ZupdateDialValue"],
    Led: ["ZledInit", "ZupdateLedValue"],
    PresetButton: ["ZpresetButtonInit", "ZupdatePresetButtonValue"],
    TextBox: ["ZtextBoxInit", "ZupdateTexBoxValue"],
    Label: ["ZlabelInit", null],
    Image: ["ZimageInit", null],
    Rectangle: ["ZrectangleInit", null],
    SolidRectangle: ["ZrectangleInit", null],
    Ellipse: ["ZrectangleInit", null],
    SolidEllipse: ["ZrectangleInit", null],
    Line: ["ZrectangleInit", null]
};

var G_commandQueue = [];
var G_deviceList = [];   // {id, online, count} per distinct device of the page's controls
var G_deviceIDs = [];    // the same ids, for lookup
var G_pollingMode = false;
var G_touchScroll = true;
var G_dragObject = null; // the one drag of the page: {move(event), end()}
var G_alerted = {};
var G_entriesByKey = null; // the entries by the keys of their replies: made on first use once the list is started

function zalertOnce(key, text)
{
    if (G_alerted[key])
        return;
    G_alerted[key] = true;
    alert(text);
}

// False for a missing entry and for an entry of a type that has no kind ("").
function zhasKind(entry)
{
    return !!entry && entry.objType !== "";
}

function zhandlerOf(entry, which)
{
    if (!entry || !Object.prototype.hasOwnProperty.call(G_objectHandlers, entry.objType))
        return undefined;
    var name = G_objectHandlers[entry.objType][which];
    if (name === null)
        return null;
    return typeof window[name] === "function" ? window[name] : undefined;
}

function ZGetElementById(id)
{
    if (!document.getElementById)
    {
        zalertOnce("lookup", "ZBaseCore->ZGetElementById: Browser does not support getElement. Abort!");
        return null;
    }
    return document.getElementById(id);
}

function ZgetObject(name)
{
    for (var i = 0; i < G_objectList.length; i++)
    {
        var entry = G_objectList[i];
        if (entry && entry.objName === name)
            return entry;
    }
    return null;
}

// Element of an entry by its id suffix ("_Obj", "_Name", ...), kept once found (the page's
// items are never replaced).
function zelement(entry, suffix)
{
    var found = entry.zelements || (entry.zelements = Object.create(null));
    var element = found[suffix];
    if (!element)
    {
        element = ZGetElementById(entry.objName + suffix);
        if (element)
            found[suffix] = element;
    }
    return element;
}

// Sets an element's position property in whole pixels.
function zmove(element, property, value)
{
    if (element)
        element.style[property] = Math.round(value) + "px";
}

function zposition(element, property, value)
{
    if (!element)
        return 0;
    if (value !== undefined)
        zmove(element, property, value);
    var current = parseFloat(element.style[property]);
    return isNaN(current) ? 0 : current;
}

function ZLeft(element, value) { return zposition(element, "left", value); }
function ZTop(element, value) { return zposition(element, "top", value); }

function zsize(element, width, height)
{
    if (!element)
        return;
    if (width !== undefined && width !== null)
        element.style.width = Math.max(0, Math.round(width)) + "px";
    if (height !== undefined && height !== null)
        element.style.height = Math.max(0, Math.round(height)) + "px";
}

function zshow(element, visible)
{
    if (element)
        element.style.visibility = visible ? "visible" : "hidden";
}

// A CSS url() of a path, whatever characters the name holds.
function zcssURL(path)
{
    return "url(\"" + String(path).replace(/[\\"'\n\r\f()]/g, function (c)
    {
        return "\\" + c.charCodeAt(0).toString(16) + " ";
    }) + "\")";
}

// Places an item's "_Obj" element and gives it its box.
function zplace(entry, element)
{
    element.style.position = "absolute";
    ZLeft(element, entry.x);
    ZTop(element, entry.y);
    zsize(element, entry.width - 2, entry.height - 2);
}

// Shows a text in a text field (an input) or any other element.
function zsetText(element, text)
{
    if (!element)
        return;
    if (element.tagName === "INPUT" || element.tagName === "TEXTAREA")
        element.value = text;
    else
        element.textContent = text;
}

function zgetText(element)
{
    if (!element)
        return "";
    return (element.tagName === "INPUT" || element.tagName === "TEXTAREA") ? element.value : element.textContent;
}

function zclamp(value, low, high)
{
    if (typeof high === "number" && value > high)
        value = high;
    if (typeof low === "number" && value < low)
        value = low;
    return value;
}

// Position of a value on a travel of length pixels between uimin and uimax.
function zscalePosition(entry, value, length)
{
    var range = entry.uimax - entry.uimin;
    if (!(range > 0))
        return 0;
    return Math.round(length * (zclamp(value, entry.uimin, entry.uimax) - entry.uimin) / range);
}

function ZenableTouchScroll(enabled)
{
    G_touchScroll = !!enabled;
}

function ZconvertObjectValueToDisplayValue(entry, value)
{
    // A control bound to no parameter has no value to show.
    if (entry.numParam === 0)
        return "";
    if (entry.isStringData)
        return String(value);
    if (entry.zscalePrecision !== entry.precision)
    {
        entry.zscalePrecision = entry.precision;
        entry.zscale = Math.pow(10, entry.precision || 0);
    }
    var text = (Number(value) / entry.zscale).toFixed(entry.decimal || 0);
    if (entry.mapStr === true && entry.str)
    {
        var index = Number(text);
        if (index >= 0 && index < entry.str.length)
            return String(entry.str[Math.floor(index)]);
    }
    return text;
}

function ZconvertDisplayValueToObjectValue(entry, display)
{
    return Math.round(Number(display) * Math.pow(10, entry.precision || 0));
}

// A typed text field: a number becomes a new value, anything else puts the shown value back.
function ztypedValue(entry, field, setter)
{
    var number = parseFloat(zgetText(field));
    if (!isNaN(number) && isFinite(number))
        setter(entry, zclamp(ZconvertDisplayValueToObjectValue(entry, number), entry.uimin, entry.uimax));
    zsetText(field, entry.displayValue + (entry.unit || ""));
}

function zattachTyping(entry, field, setter)
{
    field.addEventListener("change", function () { ztypedValue(entry, field, setter); });
    field.addEventListener("keydown", function (event)
    {
        if (event.key === "Enter" || event.keyCode === 13)
            ztypedValue(entry, field, setter);
    });
}

// Starts the page's one drag; move gets every mouse move until the mouse is released.
function zstartDrag(move, end)
{
    G_dragObject = {move: move, end: end};
    ZenableTouchScroll(false);
}

// Drags an entry's value along its travel of entry.scaleLength pixels: start is the thumb's
// place at the press (from the top or the left), from the mouse's screen position then; set
// gets each new value, the top or the right end being uimax.
function zdragValue(entry, vertical, start, from, set, end)
{
    var length = entry.scaleLength, range = entry.uimax - entry.uimin;
    zstartDrag(function (move)
    {
        if (!(length > 0))
            return;
        var at = zclamp(start + ((vertical ? move.screenY : move.screenX) - from), 0, length);
        set(entry, Math.round((vertical ? length - at : at) * range / length) + entry.uimin);
    }, end || null);
}

function zdecimalOf(entry)
{
    var precision = entry.precision;
    if (!precision)
        return 0;
    for (var p = 0; p <= precision; p++)
        if (entry.step < Math.pow(10, p))
            return Math.min(precision - p + 1, precision);
    return 0;
}

function zaddDevice(id)
{
    if (G_deviceIDs.indexOf(id) >= 0)
        return;
    G_deviceIDs.push(id);
    G_deviceList.push({id: id, online: false, count: -1});
}

function ZobjectListInit()
{
    G_entriesByKey = null;
    for (var i = 0; i < G_objectList.length; i++)
    {
        var entry = G_objectList[i];
        if (!zhasKind(entry))
            continue; // a type without a kind has nothing on the page
        entry.commandPending = false;
        entry.index = i;
        entry.decimal = 0;
        if (typeof entry.numParam === "number")
        {
            entry.proxyKey = zproxyKeys(entry);
            if (entry.precision === undefined)
                entry.precision = 0;
            entry.decimal = zdecimalOf(entry);
            var devices = entry.device || [];
            for (var d = 0; d < devices.length; d++)
                zaddDevice(devices[d]);
        }
        var init = zhandlerOf(entry, 0);
        if (!init)
        {
            alert("ZobjectListInit: Invalid Object type: " + entry.objType);
            continue;
        }
        entry.zinitialised = init(entry) !== false;
    }
    zenableTouchEvent();
    setInterval(zpeakTick, 2000);
    setInterval(zdeviceCheck, 1000);
    if (window.EventSource)
        setTimeout(zopenEventStream, 1000);
    else
    {
        G_pollingMode = true;
        setInterval(zreadPage, 1000);
    }
    zreadPage();
    zstartUp();
}

function zpeakTick()
{
    for (var i = 0; i < G_objectList.length; i++)
    {
        var entry = G_objectList[i];
        if (entry && entry.zinitialised && (entry.objType === "VerticalPeakMeter" || entry.objType === "HorizontalPeakMeter") &&
            typeof window.ZupdateMeterPeak === "function")
            ZupdateMeterPeak(entry);
    }
}

function ZqueueNetworkUpdate(entry)
{
    if (!entry || entry.commandPending)
        return;
    G_commandQueue.push(entry);
    entry.commandPending = true;
    setTimeout(zsendStep, 150);
}

function zsendStep()
{
    var entry = G_commandQueue.shift();
    if (!entry)
        return;
    ZupdateNetworkValue(entry, entry.objectValue);
    entry.commandPending = false;
}

function ZupdateControlObjectValue(entry, value)
{
    if (!zhasKind(entry) || entry.commandPending)
        return;
    // The kind's update, looked up once per entry.
    var update = entry.zupdate;
    if (update === undefined)
        update = entry.zupdate = zhandlerOf(entry, 1);
    if (update === undefined)
    {
        alert("ZupdateControlObjectValue: Invalid Object type: " + entry.objType);
        return;
    }
    if (update !== null && entry.zinitialised)
        update(entry, value);
}

// Sends one request; done gets the request once it has completed with status 200.
function zrequest(method, url, body, contentType, done)
{
    var request = new XMLHttpRequest();
    request.open(method, url, true);
    if (contentType)
        request.setRequestHeader("Content-Type", contentType);
    request.onreadystatechange = function ()
    {
        if (request.readyState === 4 && request.status === 200 && done)
            done(request);
    };
    request.send(body);
}

function zparseXML(text)
{
    if (!window.DOMParser)
        return null;
    try
    {
        return new DOMParser().parseFromString(text, "text/xml");
    }
    catch (e)
    {
        return null;
    }
}

function zcheckWriteReply(request)
{
    var doc = zparseXML(request.responseText);
    if (doc && doc.getElementsByTagName("ERROR").length > 0)
        alert("Failed to update DSP parameter!");
}

// The JSON body of a get or set request: one member per line, one resource per line.
function zjsonBody(action, resources)
{
    var items = [];
    for (var i = 0; i < resources.length; i++)
        items.push(JSON.stringify(resources[i]));
    return "{\n\"action\":" + JSON.stringify(action) + ",\n\"resource\":[" + items.join(",\n") + "]\n}";
}

// Sends the entry's value (its current one when none is given) to its device: a device's own
// control by its protocol targets, any other the kind's own way.
function ZupdateNetworkValue(entry, value)
{
    if (!entry)
        return;
    if (value === undefined)
        value = entry.objectValue;
    if (entry.raruzoviruControl === true)
        zsendJSONSet(entry, value);
    else
        zsendDeviceValue(entry, value);
}

function zsendJSONSet(entry, value)
{
    var targets = entry.protocolTarget || [];
    var resources = [];
    for (var i = 0; i < targets.length; i++)
    {
        var resource = {};
        resource[targets[i]] = entry.isStringData ? String(value) : Number(value);
        resources.push(resource);
    }
    zrequest("POST", "api", zjsonBody("set", resources), "application/json", zcheckWriteReply);
}

function zrecordHeartbeat(id)
{
    var at = G_deviceIDs.indexOf(id);
    if (at < 0)
        return;
    var device = G_deviceList[at];
    var wasOffline = !device.online;
    device.online = true;
    device.count = 3;
    if (wasOffline)
        ZrefreshControlOffMasks();
}

function zdeviceCheck()
{
    var changed = false;
    for (var i = 0; i < G_deviceList.length; i++)
    {
        var device = G_deviceList[i];
        if (device.online && device.count >= 0)
        {
            device.count--;
            if (device.count < 0)
            {
                device.online = false;
                changed = true;
            }
        }
    }
    if (changed)
        ZrefreshControlOffMasks();
}

// Touch events become mouse events at their first changed touch point.
function zenableTouchEvent()
{
    if (!document.addEventListener)
    {
        zalertOnce("listener", "ZBaseCore->zenableTouchEvent: Browser does not support add event listener. Abort!");
        return;
    }
    var relay = function (type)
    {
        return function (event)
        {
            var touch = event.changedTouches && event.changedTouches[0];
            if (!touch)
                return;
            var mouse = new MouseEvent(type, {bubbles: true, cancelable: true, view: window, detail: 1,
                screenX: touch.screenX, screenY: touch.screenY, clientX: touch.clientX, clientY: touch.clientY,
                ctrlKey: false, altKey: false, shiftKey: false, metaKey: false, button: 0});
            touch.target.dispatchEvent(mouse);
            if (!G_touchScroll)
                event.preventDefault();
        };
    };
    document.addEventListener("touchstart", relay("mousedown"), {passive: false});
    document.addEventListener("touchmove", relay("mousemove"), {passive: false});
    document.addEventListener("touchend", relay("mouseup"), {passive: false});
    document.addEventListener("mousemove", function (event)
    {
        if (G_dragObject)
            G_dragObject.move(event);
    });
    document.addEventListener("mouseup", function ()
    {
        var drag = G_dragObject;
        if (!drag)
            return;
        G_dragObject = null;
        if (drag.end)
            drag.end();
        ZenableTouchScroll(true);
    });
}
