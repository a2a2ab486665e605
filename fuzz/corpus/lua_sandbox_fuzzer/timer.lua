function LuaDriverInitialization(id) ZStartTimer(id, 50) end
function LuaTimerCallback() local t = {} for i = 1, 10 do t[i] = i end end
