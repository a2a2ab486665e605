<?php
// The event stream of a control page: every line the device writes into this request's pipe
// goes to the browser as one event, holding only the values of parameters shown on pages this
// session may use. The pipe is this request's own and goes when it ends.
require __DIR__ . '/ZCommon.php';

$closed = zsessionAccess();
if ($closed === null)
{
    http_response_code(403);
    exit;
}
$allowed = zallowedParameters($closed);
// The line without the value rows of parameters this session may not see.
function zvisibleLine($line, $allowed)
{
    return preg_replace_callback('#<DSP\b([^<>]*?)(?:/>|>[^<]*</DSP>)#',
                                 function ($row) use ($allowed)
                                 {
                                     preg_match_all('#\b([A-Z]+)="([^"]*)"#', $row[1], $pairs, PREG_SET_ORDER);
                                     $values = [];
                                     foreach ($pairs as $pair)
                                         $values[$pair[1]] = html_entity_decode($pair[2], ENT_QUOTES | ENT_XML1, 'UTF-8');
                                     foreach (['DEV', 'NAME', 'MT', 'MOD', 'CH', 'AUX', 'PARAM'] as $name)
                                         if (!isset($values[$name]))
                                             return '';
                                     $key = zparameterKey($values['DEV'], $values['NAME'], $values['MT'], $values['MOD'],
                                                          $values['CH'], $values['AUX'], $values['PARAM']);
                                     return isset($allowed[$key]) ? $row[0] : '';
                                 },
                                 $line);
}
set_time_limit(0);
ignore_user_abort(true);
header('Content-Type: text/event-stream');
header('Cache-Control: no-cache');
while (ob_get_level() > 0)
    ob_end_flush();

$folder = __DIR__ . '/../../tmp/pipe/';
$path = null;
for ($try = 0; $try < 10 && $path === null; $try++)
{
    $candidate = $folder . 'pipe' . bin2hex(random_bytes(8));
    $mask = umask(0077);
    if (function_exists('posix_mkfifo') && @posix_mkfifo($candidate, 0600))
        $path = $candidate;
    umask($mask);
}
if ($path === null)
    zfinish("unable to create fifo");
register_shutdown_function(function () use ($path) { @unlink($path); });
$pipe = @fopen($path, 'r+');
if ($pipe === false)
    zfinish("unable to open the fifo");
stream_set_blocking($pipe, false);
flush();
$pending = '';
while (!connection_aborted())
{
    $read = [$pipe];
    $none = null;
    $ready = @stream_select($read, $none, $none, 2);
    if ($ready === false)
        break;
    if ($ready === 0)
    {
        // A comment line: lets a closed connection be noticed.
        echo ": \n\n";
        flush();
        continue;
    }
    $chunk = fread($pipe, 65536);
    if ($chunk === false)
        break;
    $pending .= $chunk;
    while (($end = strpos($pending, "\n")) !== false)
    {
        echo 'data: ' . zvisibleLine(substr($pending, 0, $end + 1), $allowed) . "\n\n";
        $pending = substr($pending, $end + 1);
    }
    if (strlen($pending) > 1048576)
        $pending = '';
    flush();
}
fclose($pipe);
