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
// The line as it may reach this session: a line of value rows (DSP, HEARTBEAT and ERROR elements,
// optionally inside one DSP_DATA element and after an XML declaration) without the DSP rows of
// parameters this session may not see; null for a line that does not parse that way, which is
// dropped whole. Each element is read strictly: its tag, only its own attribute names, each once,
// values without "<" and with only XML's own references. A line left without a row is null too,
// so that a dropped row sends nothing.
function zvisibleLine($line, $allowed)
{
    static $names = ['DSP' => ['DEV', 'NAME', 'MT', 'MOD', 'CH', 'AUX', 'PARAM', 'V'], 'HEARTBEAT' => ['DEV'],
                     'ERROR' => []];
    $value = '"((?:[^"<&\x00-\x08\x0b\x0c\x0e-\x1f]|&(?:amp|lt|gt|quot|apos|#[0-9]{1,7}|#x[0-9a-fA-F]{1,6});)*)"';
    $attribute = '[ \t\r\n]+([A-Z]+)[ \t\r\n]*=[ \t\r\n]*' . $value;
    $length = strlen($line);
    $at = 0;
    $kept = '';
    $inside = false;
    $closed = false;
    $rows = 0;
    if (preg_match('#\G<\?xml(?:[ \t]+[a-z]+[ \t]*=[ \t]*"[A-Za-z0-9._-]*")*[ \t]*\?>#', $line, $found, 0, $at))
    {
        $kept .= $found[0];
        $at += strlen($found[0]);
    }
    while ($at < $length)
    {
        if (preg_match('#\G[ \t\r\n]+#', $line, $found, 0, $at))
        {
            $kept .= $found[0];
            $at += strlen($found[0]);
            continue;
        }
        if (preg_match('#\G<(/?)DSP_DATA[ \t\r\n]*>#', $line, $found, 0, $at))
        {
            // One DSP_DATA element around the rows, opened once and closed once.
            if ($found[1] === '' ? ($inside || $closed) : !$inside)
                return null;
            $inside = $found[1] === '';
            $closed = !$inside;
            $kept .= $found[0];
            $at += strlen($found[0]);
            continue;
        }
        if (!preg_match('~\G<(DSP|HEARTBEAT|ERROR)((?:' . $attribute . ')*)[ \t\r\n]*(?:/>|>([^<&]*)</\1[ \t\r\n]*>)~',
                        $line, $found, 0, $at))
            return null;
        $row = $found[0];
        $at += strlen($row);
        if ($closed || (isset($found[5]) && trim($found[5]) !== ''))
            return null;
        preg_match_all('~' . $attribute . '~', $found[2], $pairs, PREG_SET_ORDER);
        $values = [];
        foreach ($pairs as $pair)
        {
            if (isset($values[$pair[1]]) || !in_array($pair[1], $names[$found[1]], true))
                return null;
            $values[$pair[1]] = html_entity_decode($pair[2], ENT_QUOTES | ENT_XML1, 'UTF-8');
        }
        if ($found[1] === 'DSP')
        {
            foreach (['DEV', 'NAME', 'MT', 'MOD', 'CH', 'AUX', 'PARAM'] as $name)
                if (!isset($values[$name]))
                    continue 2;
            $key = zparameterKey($values['DEV'], $values['NAME'], $values['MT'], $values['MOD'], $values['CH'],
                                 $values['AUX'], $values['PARAM']);
            if (!isset($allowed[$key]))
                continue;
        }
        $kept .= $row;
        $rows++;
    }
    return $inside || $rows === 0 ? null : $kept;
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
        $line = zvisibleLine(substr($pending, 0, $end + 1), $allowed);
        if ($line !== null)
            echo 'data: ' . $line . "\n\n";
        $pending = substr($pending, $end + 1);
    }
    if (strlen($pending) > 1048576)
        $pending = '';
    flush();
}
fclose($pipe);
