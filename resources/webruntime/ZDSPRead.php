<?php
// The current value of one parameter, as the device's interface program tells it.

function zsessionMayUse()
{
    session_set_cookie_params(['path' => '/', 'httponly' => true, 'samesite' => 'Strict']);
    session_cache_limiter('');
    session_start();
    $opened = !empty($_SESSION['ZPAGES']);
    session_write_close();
    if ($opened)
        return true;
    // Pages without any password are open to everyone.
    $text = @file_get_contents(__DIR__ . '/../../conf/password.conf');
    return $text === false || !preg_match('#<PASSWORD>[^<]+</PASSWORD>#', $text);
}

// A request value that matches pattern, or null.
function zvalue($name, $pattern)
{
    $value = isset($_GET[$name]) ? $_GET[$name] : null;
    return is_string($value) && preg_match($pattern, $value) ? $value : null;
}

$allowed = zsessionMayUse();
header('Content-Type: text/plain');
header('Cache-Control: no-cache');
if (!$allowed)
{
    http_response_code(403);
    echo "<ERROR/>\n";
    exit;
}
$device = zvalue('DEV', '/^(0[xX])?[0-9A-Fa-f]{1,16}$/');
$name = zvalue('NAME', '/^[^\x00-\x1f\x7f\-][^\x00-\x1f\x7f]{0,254}$/u');
$module = zvalue('MOD', '/^[0-9]{1,5}$/');
$channel = zvalue('CH', '/^[0-9]{1,3}$/');
$aux = zvalue('AUX', '/^[0-9]{1,3}$/');
$param = zvalue('PARAM', '/^[0-9]{1,3}$/');
if ($device === null || $name === null || $module === null || $channel === null || $aux === null || $param === null)
{
    echo "<ERROR/>\n";
    exit;
}
$process = proc_open([__DIR__ . '/../../bin/php_interface', 'read', $device, $name . $module, $channel, $aux, $param],
                     [0 => ['file', '/dev/null', 'r'], 1 => ['pipe', 'w'], 2 => ['file', '/dev/null', 'w']], $pipes);
if (!is_resource($process))
{
    echo "<ERROR/>\n";
    exit;
}
while (($line = fgets($pipes[1])) !== false)
    echo $line;
fclose($pipes[1]);
proc_close($process);
