local reply = string.rep(',', 8000) .. '\r'
function LuaTimerCallback() return reply:match('(.-),(.-),(.-)\r\n') end
for a in reply:gmatch('(.-),(.-)\r\n') do end
print(reply:gsub('%f[,]', '.'), string.find(reply, '.-.-x'), coroutine.wrap(string.find)(reply, '(.-),(.-)x'))
