function LuaDriverInitialization() xpcall(error, function() while true do end end) end
function LuaTimerCallback() xpcall(function() while true do end end, function(e) while true do end end) end
table.sort(setmetatable({}, {__len = function() return (1 << 31) - 2 end, __index = rawlen, __newindex = rawequal}))
