<?php
// Sets one parameter of a device through the device's TCP client program.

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

// Whether the request comes from a page of this site (no other site may change values).
function zsameOrigin()
{
    $site = isset($_SERVER['HTTP_SEC_FETCH_SITE']) ? $_SERVER['HTTP_SEC_FETCH_SITE'] : '';
    if ($site !== '' && $site !== 'same-origin' && $site !== 'none')
        return false;
    $host = isset($_SERVER['HTTP_HOST']) ? strtolower($_SERVER['HTTP_HOST']) : '';
    foreach (['HTTP_ORIGIN', 'HTTP_REFERER'] as $header)
    {
        if (!isset($_SERVER[$header]) || $_SERVER[$header] === '')
            continue;
        $parts = parse_url($_SERVER[$header]);
        if (!is_array($parts) || !isset($parts['host']))
            return false;
        $from = strtolower($parts['host']) . (isset($parts['port']) ? ':' . $parts['port'] : '');
        if ($from !== $host)
            return false;
    }
    return true;
}

// A request value that matches pattern, or null.
function zvalue($name, $pattern)
{
    $value = isset($_GET[$name]) ? $_GET[$name] : null;
    return is_string($value) && preg_match($pattern, $value) ? $value : null;
}

function zfail()
{
    echo "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<ERROR/>\n";
    exit;
}

$allowed = zsessionMayUse();
header('Content-Type: text/plain');
header('Cache-Control: no-cache');
if (!$allowed || !zsameOrigin())
{
    http_response_code(403);
    zfail();
}
$device = zvalue('DEV', '/^0[xX][0-9A-Fa-f]{1,16}$/');
$name = zvalue('NAME', '/^[^\x00-\x1f\x7f\-][^\x00-\x1f\x7f]{0,254}$/u');
$type = zvalue('MT', '/^[0-9]{1,3}$/');
$module = zvalue('MOD', '/^[0-9]{1,5}$/');
$channel = zvalue('CH', '/^[0-9]{1,3}$/');
$aux = zvalue('AUX', '/^[0-9]{1,3}$/');
$param = zvalue('PARAM', '/^[0-9]{1,3}$/');
$value = zvalue('V', '/^-?[0-9]{1,10}$/');
if ($device === null || $name === null || $type === null || $module === null || $channel === null ||
    $aux === null || $param === null || $value === null)
    zfail();
// The device's last 12 hexadecimal digits, zeros in front of shorter ids.
$device = str_pad(substr(substr($device, 2), -12), 12, '0', STR_PAD_LEFT);
$process = proc_open([__DIR__ . '/../../bin/tcpclient', $device, '0', $name, $type, 'W', $module, $channel, $aux,
                      $param, $value],
                     [0 => ['file', '/dev/null', 'r'], 1 => ['file', '/dev/null', 'w'], 2 => ['file', '/dev/null', 'w']],
                     $pipes);
if (!is_resource($process) || proc_close($process) !== 0)
    zfail();
echo "Success\n";
