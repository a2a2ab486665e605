<?php
// Sets one parameter of a device through the device's TCP client program.
require __DIR__ . '/ZCommon.php';

$closed = zstartAnswer('text/plain', ZERROR_DOCUMENT, true);
$request = zvalues(['DEV' => '/^0[xX][0-9A-Fa-f]{1,16}$/', 'NAME' => ZNAME_PATTERN, 'MT' => ZNUMBER_PATTERN,
                    'MOD' => ZMODULE_PATTERN, 'CH' => ZNUMBER_PATTERN, 'AUX' => ZNUMBER_PATTERN,
                    'PARAM' => ZNUMBER_PATTERN, 'V' => '/^-?[0-9]{1,10}$/']);
if ($request === null)
    zfinish(ZERROR_DOCUMENT);
// Only a parameter shown on a page this session may use.
if (!isset(zallowedParameters($closed)[zparameterKey($request['DEV'], $request['NAME'], $request['MT'], $request['MOD'],
                                                     $request['CH'], $request['AUX'], $request['PARAM'])]))
    zrefuse(ZERROR_DOCUMENT);
// The device's last 12 hexadecimal digits, zeros in front of shorter ids.
$device = str_pad(substr(substr($request['DEV'], 2), -12), 12, '0', STR_PAD_LEFT);
$process = zstartProgram('tcpclient', [$device, '0', $request['NAME'], $request['MT'], 'W', $request['MOD'],
                                       $request['CH'], $request['AUX'], $request['PARAM'], $request['V']],
                         $pipes, false);
if (!is_resource($process) || proc_close($process) !== 0)
    zfinish(ZERROR_DOCUMENT);
echo "Success\n";
