function LuaTimerCallback() table.move({}, -(1 << 40), 1 << 40, 1, {}) end
table.move({}, 1, 1 << 40, 2)
