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

// The text of password.conf, or false without one.
function zpasswordText()
{
    return @file_get_contents(__DIR__ . '/../../conf/password.conf');
}

// Whether this session opened a page, or no page has a password.
function zsessionMayUse()
{
    session_cache_limiter('');
    zsessionStart();
    $opened = !empty($_SESSION['ZPAGES']);
    session_write_close();
    if ($opened)
        return true;
    // Pages without any password are open to everyone.
    $text = zpasswordText();
    return $text === false || !preg_match('#<PASSWORD>[^<]+</PASSWORD>#', $text);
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

// Starts a device page's answer of the given type. A session that may not use the pages, and
// with sameSiteOnly a request from another site, gets 403 and the error text, and the request ends.
function zstartAnswer($type, $error, $sameSiteOnly = false)
{
    $allowed = zsessionMayUse();
    header('Content-Type: ' . $type);
    header('Cache-Control: no-cache');
    if ($allowed && (!$sameSiteOnly || zsameOrigin()))
        return;
    http_response_code(403);
    zfinish($error);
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
