<?php
// The current values of every parameter of one control page, as one XML document.
require __DIR__ . '/ZCommon.php';

$closed = zstartAnswer('text/xml', ZERROR_DOCUMENT);
$request = zvalues(['PAGE' => '/^[0-9]{1,6}$/']);
if ($request === null)
    zfinish(ZERROR_DOCUMENT);
if (isset($closed[(int) $request['PAGE']]))
    zrefuse(ZERROR_DOCUMENT);
$output = '';
$process = zstartProgram('php_interface', ['readpage', (string) (int) $request['PAGE']], $pipes);
if (is_resource($process))
{
    $output = stream_get_contents($pipes[1]);
    fclose($pipes[1]);
    proc_close($process);
}
$rows = '';
foreach (preg_split('/\r?\n/', $output === false ? '' : $output, -1, PREG_SPLIT_NO_EMPTY) as $line)
    if (preg_match('#<DSP\b[^<>]*?(?:/>|>[^<]*</DSP>)#', $line, $element))
        $rows .= $element[0] . "\n";
echo "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<DSP_DATA>\n" . $rows . "</DSP_DATA>\n";
