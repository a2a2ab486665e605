// Rectangles, ellipses and lines of web panel pages.

function ZrectangleInit(entry)
{
    var obj = zelement(entry, "_Obj");
    if (!obj)
    {
        alert("ZRectangle->ZrectangleInit: Cannot find object: " + entry.objName + " Object Initialization Failed!");
        return false;
    }
    zplace(entry, obj);
    var thickness = Math.max(0, Number(entry.lineThickness) || 0);
    if (entry.objType === "Line")
    {
        // A line across the middle of its box, as thick as its line thickness.
        obj.style.border = "none";
        obj.style.borderRadius = "0";
        obj.style.backgroundColor = entry.borderColor;
        ZTop(obj, entry.y + Math.round((entry.height - thickness) / 2));
        zsize(obj, entry.width, thickness);
        return true;
    }
    obj.style.borderColor = entry.borderColor;
    obj.style.borderWidth = thickness + "px";
    if (entry.objType === "SolidRectangle" || entry.objType === "SolidEllipse")
        obj.style.backgroundColor = entry.objColor;
    return true;
}
