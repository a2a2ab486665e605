<?php
// The current value of one parameter, as the device's interface program tells it.
require __DIR__ . '/ZCommon.php';

$closed = zstartAnswer('text/plain', "<ERROR/>\n");
$request = zvalues(['DEV' => '/^(0[xX])?[0-9A-Fa-f]{1,16}$/', 'NAME' => ZNAME_PATTERN, 'MOD' => ZMODULE_PATTERN,
                    'CH' => ZNUMBER_PATTERN, 'AUX' => ZNUMBER_PATTERN, 'PARAM' => ZNUMBER_PATTERN]);
if ($request === null)
    zfinish("<ERROR/>\n");
// Only a parameter shown on a page this session may use.
if (!isset(zallowedParameters($closed)[zparameterKey($request['DEV'], $request['NAME'], null, $request['MOD'],
                                                     $request['CH'], $request['AUX'], $request['PARAM'])]))
    zrefuse("<ERROR/>\n");
$process = zstartProgram('php_interface', ['read', $request['DEV'], $request['NAME'] . $request['MOD'], $request['CH'],
                                           $request['AUX'], $request['PARAM']],
                         $pipes);
if (!is_resource($process))
    zfinish("<ERROR/>\n");
while (($line = fgets($pipes[1])) !== false)
    echo $line;
fclose($pipes[1]);
proc_close($process);
