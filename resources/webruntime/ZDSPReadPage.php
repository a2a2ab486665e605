<?php
// The current values of every parameter of one control page, as one XML document.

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

// Runs a device program with its arguments (no shell); gives its output lines and exit code.
function zrun($program, $arguments, &$status)
{
    $process = proc_open(array_merge([__DIR__ . '/../../bin/' . $program], $arguments),
                         [0 => ['file', '/dev/null', 'r'], 1 => ['pipe', 'w'], 2 => ['file', '/dev/null', 'w']],
                         $pipes);
    if (!is_resource($process))
    {
        $status = -1;
        return [];
    }
    $output = stream_get_contents($pipes[1]);
    fclose($pipes[1]);
    $status = proc_close($process);
    return preg_split('/\r?\n/', $output === false ? '' : $output, -1, PREG_SPLIT_NO_EMPTY);
}

$allowed = zsessionMayUse();
header('Content-Type: text/xml');
header('Cache-Control: no-cache');
if (!$allowed)
{
    http_response_code(403);
    echo "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<ERROR/>\n";
    exit;
}
$page = isset($_GET['PAGE']) ? $_GET['PAGE'] : '';
if (!is_string($page) || !preg_match('/^[0-9]{1,6}$/', $page))
{
    echo "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<ERROR/>\n";
    exit;
}
$status = 0;
$rows = '';
foreach (zrun('php_interface', ['readpage', (string) (int) $page], $status) as $line)
    if (preg_match('#<DSP\b[^<>]*?(?:/>|>[^<]*</DSP>)#', $line, $element))
        $rows .= $element[0] . "\n";
echo "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<DSP_DATA>\n" . $rows . "</DSP_DATA>\n";
