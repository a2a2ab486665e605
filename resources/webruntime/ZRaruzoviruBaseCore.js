// Page start-up, called once the page has loaded: prepares each entry of the page's
// object list (slots of children without an entry stay empty).
function ZobjectListInit()
{
    for (var i = 0; i < G_objectList.length; i++)
    {
        var entry = G_objectList[i];
        if (entry === undefined)
            continue;
        entry.commandPending = false;
        entry.index = i;
        entry.decimal = 0;
    }
}
