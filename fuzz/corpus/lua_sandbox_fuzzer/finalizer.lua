local ok = pcall(setmetatable, {}, {__gc = function() while true do end end})
G = setmetatable({}, {__gc = function() while true do end end})
collectgarbage()
