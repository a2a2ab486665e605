<?php
// What the device pages share: sessions, the same-site check, request values and running the
// device programs. Only for including: asked for by itself it answers "not found".

if (get_included_files()[0] === __FILE__)
{
    http_response_code(404);
    exit;
}

// The error answer of the device pages that answer XML.
const ZERROR_DOCUMENT = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<ERROR/>\n";

// Request value patterns: a device's module name (no control characters, not starting with "-")
// and small decimal numbers.
const ZNAME_PATTERN = '/^[^\x00-\x1f\x7f\-][^\x00-\x1f\x7f]{0,254}$/u';
const ZNUMBER_PATTERN = '/^[0-9]{1,3}$/';
const ZMODULE_PATTERN = '/^[0-9]{1,5}$/';

// The session of this browser, its cookie HTTP-only and same-site.
function zsessionStart()
{
    session_set_cookie_params(['path' => '/', 'httponly' => true, 'samesite' => 'Strict']);
    session_start();
}

// A file of the device's configuration folder.
function zconfFile($name)
{
    return __DIR__ . '/../../conf/' . $name;
}

// The text of password.conf, or false without one.
function zpasswordText()
{
    return @file_get_contents(zconfFile('password.conf'));
}

// The pages of password.conf: page file name => password.
function zpasswords()
{
    $text = zpasswordText();
    $pages = [];
    if ($text === false)
        return $pages;
    preg_match_all('#<PAGE>\s*<PAGE_NAME>(.*?)</PAGE_NAME>\s*<PASSWORD>(.*?)</PASSWORD>\s*</PAGE>#s', $text, $found,
                   PREG_SET_ORDER);
    foreach ($found as $page)
    {
        $name = html_entity_decode($page[1], ENT_QUOTES | ENT_XML1, 'UTF-8');
        if (!isset($pages[$name]))
            $pages[$name] = html_entity_decode($page[2], ENT_QUOTES | ENT_XML1, 'UTF-8');
    }
    return $pages;
}

// A plain page file name: no folder, not hidden, ending in ".html".
function zplainPageName($page)
{
    return is_string($page) && $page !== '' && strlen($page) <= 255 && $page[0] !== '.' &&
           !preg_match('#[/\\\\\x00-\x1f\x7f]#', $page) && substr($page, -5) === '.html';
}

// Where a page with a password keeps its files: beside the device's configuration, out of the
// web server's reach; the web folder holds only a page that leads to the login.
function zprotectedPageFile($page)
{
    return zconfFile($page);
}

// The number of the page a page file shows (that of its object-list script), or null.
function zpageNumber($file)
{
    $text = @file_get_contents($file);
    if ($text === false || !preg_match('#<script src="javascript/ZObjectList_([0-9]{1,6})\.js">#', $text, $found))
        return null;
    return (int) $found[1];
}

// The pages this session opened: page file name => true.
function zopenedPages()
{
    return isset($_SESSION['ZPAGES']) && is_array($_SESSION['ZPAGES']) ? $_SESSION['ZPAGES'] : [];
}

// What this session may use: null for nothing; otherwise the numbers of the pages it may not use
// (those with a password it has not given), as number => true. A session that opened no page
// may use nothing while any page has a password; a page with a password whose number cannot be
// told closes every page.
function zsessionAccess()
{
    session_cache_limiter('');
    zsessionStart();
    $opened = zopenedPages();
    session_write_close();
    $closed = [];
    foreach (zpasswords() as $page => $password)
    {
        if ($password === '')
            continue;
        if (empty($opened))
            return null;
        if (!empty($opened[$page]))
            continue;
        if (!zplainPageName($page))
            return null;
        $number = zpageNumber(zprotectedPageFile($page));
        if ($number === null)
            $number = zpageNumber(__DIR__ . '/../' . $page);
        if ($number === null)
            return null;
        $closed[$number] = true;
    }
    return $closed;
}

// A device parameter's key: the device in hexadecimal without "0x" and leading zeros, the
// module name and the numbers; without the module type when $type is null.
function zparameterKey($device, $name, $type, $module, $channel, $aux, $parameter)
{
    $hex = strtoupper(ltrim(preg_replace('/^0[xX]/', '', $device), '0'));
    $numbers = [$module, $channel, $aux, $parameter];
    if ($type !== null)
        array_unshift($numbers, $type);
    return ($hex === '' ? '0' : $hex) . "\n" . $name . "\n" . implode("\n", array_map('intval', $numbers));
}

// The device parameters shown on pages this session may use, from the web server
// configuration: key => true, with and without the module type.
function zallowedParameters($closed)
{
    $allowed = [];
    $text = @file_get_contents(zconfFile('webserver.conf'));
    if ($text === false || $closed === null)
        return $allowed;
    preg_match_all('#<DSP\b([^<>]*)>#', $text, $rows);
    foreach ($rows[1] as $row)
    {
        preg_match_all('#\b([A-Z]+)="([^"]*)"#', $row, $pairs, PREG_SET_ORDER);
        $values = [];
        foreach ($pairs as $pair)
            $values[$pair[1]] = html_entity_decode($pair[2], ENT_QUOTES | ENT_XML1, 'UTF-8');
        foreach (['DEV', 'NAME', 'MT', 'MOD', 'CH', 'AUX', 'PARAM', 'PAGE'] as $name)
            if (!isset($values[$name]))
                continue 2;
        $open = false;
        foreach (explode(',', $values['PAGE']) as $page)
            $open = $open || (trim($page) !== '' && !isset($closed[(int) trim($page)]));
        if (!$open)
            continue;
        $allowed[zparameterKey($values['DEV'], $values['NAME'], $values['MT'], $values['MOD'], $values['CH'],
                               $values['AUX'], $values['PARAM'])] = true;
        $allowed[zparameterKey($values['DEV'], $values['NAME'], null, $values['MOD'], $values['CH'], $values['AUX'],
                               $values['PARAM'])] = true;
    }
    return $allowed;
}

// Whether the request comes from a page of this site (no other site may change values or post passwords).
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

// Starts a device page's answer of the given type. A session that may use no page, and with
// sameSiteOnly a request from another site, gets 403 and the error text, and the request ends.
// Gives the numbers of the pages the session may not use (zsessionAccess).
function zstartAnswer($type, $error, $sameSiteOnly = false)
{
    $access = zsessionAccess();
    header('Content-Type: ' . $type);
    header('Cache-Control: no-cache');
    if ($access !== null && (!$sameSiteOnly || zsameOrigin()))
        return $access;
    zrefuse($error);
}

// Ends the request with 403 and the given answer.
function zrefuse($text)
{
    http_response_code(403);
    zfinish($text);
}

// Ends the request with the given answer.
function zfinish($text)
{
    echo $text;
    exit;
}

// The request values named by the keys, each matching its pattern; null when one is missing or does not match.
function zvalues($patterns)
{
    $values = [];
    foreach ($patterns as $name => $pattern)
    {
        $value = isset($_GET[$name]) ? $_GET[$name] : null;
        if (!is_string($value) || !preg_match($pattern, $value))
            return null;
        $values[$name] = $value;
    }
    return $values;
}

// Starts a device program with its arguments, never through a shell; its input and errors go
// nowhere, its output to $pipes[1] (or nowhere when not kept). Gives the process, or false.
function zstartProgram($program, $arguments, &$pipes, $keepOutput = true)
{
    return proc_open(array_merge([__DIR__ . '/../../bin/' . $program], $arguments),
                     [0 => ['file', '/dev/null', 'r'], 1 => $keepOutput ? ['pipe', 'w'] : ['file', '/dev/null', 'w'],
                      2 => ['file', '/dev/null', 'w']],
                     $pipes);
}
