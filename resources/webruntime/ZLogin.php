<?php
// Opens a control page: asks for the page's password when it has one, then sends the browser
// to the page. A page once opened stays open for the browser session. A page with a password
// keeps its files out of the web server's reach and is served here, to sessions that gave it.
require __DIR__ . '/ZCommon.php';

function zanswerPage($title, $body)
{
    header('Content-Type: text/html; charset=utf-8');
    header('Cache-Control: no-cache');
    echo "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" . $title . "</title>\n" .
         "<link rel=\"stylesheet\" href=\"../styles/ZHome.css\" type=\"text/css\" />\n</head>\n" .
         "<body bgcolor=\"black\">\n" . $body . "</body>\n</html>\n";
}

function zerrorPage()
{
    zanswerPage('Login Error',
                "<div class=\"ZHeader\">\n<p>Incorrect Password</p>\n" .
                "<input type=\"button\" value=\"Back\" onClick=\"history.back()\">\n" .
                "<input type=\"button\" value=\"Home\" onClick=\"window.location='../index.html'\">\n</div>\n");
}

function zloginForm()
{
    zanswerPage('Control Page Login',
                "<div class=\"ZHeader\">\n<p>Please enter password for control page</p>\n</div>\n" .
                "<form method=\"post\">\n<div class=\"ZLoginHeader\">\n" .
                "<label>Password: <input type=\"password\" name=\"password\"></label>\n" .
                "<input type=\"submit\" value=\"Login\">\n</div>\n</form>\n");
}

function znoSuchPage()
{
    http_response_code(404);
    zanswerPage('Login Error', "<div class=\"ZHeader\">\n<p>No such page</p>\n</div>\n");
    exit;
}

// Failed passwords, per browser session and per client address: after C_FREE_FAILURES failures
// each further try waits a second, then twice as long after each failure; after C_LOCK_FAILURES
// one try per C_LOCK_SECONDS. Per page, whatever the address or session: the same after
// C_PAGE_FREE_FAILURES and C_PAGE_LOCK_FAILURES. A record is forgotten C_FORGET_SECONDS after its
// last failure. A try that comes too soon is refused unchecked and counts nothing.
const C_FREE_FAILURES = 5;
const C_LOCK_FAILURES = 10;
const C_PAGE_FREE_FAILURES = 10;
const C_PAGE_LOCK_FAILURES = 20;
const C_LOCK_SECONDS = 900;
const C_FORGET_SECONDS = 3600;
// Addresses kept; past it those with the fewest failures (the oldest first) are forgotten, so
// new addresses never push out one that is held up.
const C_KEPT_ADDRESSES = 1000;

// Seconds until a record [failures, time of the last] may try again (0: now).
function zwaitFor($record, $now, $free = C_FREE_FAILURES, $lock = C_LOCK_FAILURES)
{
    $failures = (int) $record[0];
    if ($failures < $free)
        return 0;
    $wait = $failures >= $lock ? C_LOCK_SECONDS : (1 << ($failures - $free));
    return max(0, (int) ceil((float) $record[1] + $wait - $now));
}

// The records of a table still remembered.
function zrecent($records, $now)
{
    if (!is_array($records))
        return [];
    return array_filter($records, function ($record) use ($now)
    {
        return is_array($record) && count($record) === 2 && (float) $record[1] + C_FORGET_SECONDS > $now;
    });
}

function zlimitedPage($seconds)
{
    http_response_code(429);
    header('Retry-After: ' . $seconds);
    zanswerPage('Login Error',
                "<div class=\"ZHeader\">\n<p>Too many incorrect passwords: try again in " . $seconds . " seconds</p>\n" .
                "<input type=\"button\" value=\"Home\" onClick=\"window.location='../index.html'\">\n</div>\n");
}

// Checks a posted password of the page under the limits: true when it is right. The failures
// file stays locked from the check to the count, so that tries sent side by side are counted one
// by one (the session's file is locked by the session itself).
function zcheckPassword($page, $password, $given)
{
    $file = @fopen(__DIR__ . '/../../tmp/login-failures', 'c+');
    if ($file === false || !flock($file, LOCK_EX))
    {
        zlimitedPage(C_LOCK_SECONDS);
        exit;
    }
    $now = microtime(true);
    $stored = json_decode((string) stream_get_contents($file), true);
    if (!is_array($stored))
        $stored = [];
    // A file of addresses only (as written before pages were counted) is read as that.
    $oldFile = !isset($stored['addresses']) && !isset($stored['pages']);
    $addresses = zrecent($oldFile ? $stored : $stored['addresses'] ?? [], $now);
    $pages = zrecent($stored['pages'] ?? [], $now);
    $address = isset($_SERVER['REMOTE_ADDR']) ? (string) $_SERVER['REMOTE_ADDR'] : '';
    $byAddress = isset($addresses[$address]) ? $addresses[$address] : [0, 0];
    $byPage = isset($pages[$page]) ? $pages[$page] : [0, 0];
    $bySession = isset($_SESSION['ZFAILURES']) && is_array($_SESSION['ZFAILURES']) && count($_SESSION['ZFAILURES']) === 2
                 ? $_SESSION['ZFAILURES'] : [0, 0];
    $wait = max(zwaitFor($byAddress, $now), zwaitFor($bySession, $now),
                zwaitFor($byPage, $now, C_PAGE_FREE_FAILURES, C_PAGE_LOCK_FAILURES));
    if ($wait > 0)
    {
        flock($file, LOCK_UN);
        fclose($file);
        zlimitedPage($wait);
        exit;
    }
    $right = is_string($given) && hash_equals($password, $given);
    if (!$right)
    {
        $_SESSION['ZFAILURES'] = [(int) $bySession[0] + 1, $now];
        $addresses[$address] = [(int) $byAddress[0] + 1, $now];
        $pages[$page] = [(int) $byPage[0] + 1, $now];
        if (count($addresses) > C_KEPT_ADDRESSES)
        {
            uasort($addresses, function ($a, $b)
            {
                return [(int) $b[0], (float) $b[1]] <=> [(int) $a[0], (float) $a[1]];
            });
            $addresses = array_slice($addresses, 0, C_KEPT_ADDRESSES, true);
        }
        ftruncate($file, 0);
        rewind($file);
        fwrite($file, json_encode(['addresses' => (object) $addresses, 'pages' => (object) $pages]));
        fflush($file);
    }
    else
        unset($_SESSION['ZFAILURES']);
    flock($file, LOCK_UN);
    fclose($file);
    return $right;
}

// Serves a page kept out of the web folder: its addresses are taken from the web folder, and its
// object-list script comes from here too. With $script the script instead of the page.
function zservePage($page, $script)
{
    $file = zprotectedPageFile($page);
    $number = zpageNumber($file);
    $text = $number === null ? false : @file_get_contents($script ? zconfFile('ZObjectList_' . $number . '.js') : $file);
    if ($text === false)
        znoSuchPage();
    header('Cache-Control: no-store');
    if ($script)
    {
        header('Content-Type: text/javascript; charset=utf-8');
        zfinish($text);
    }
    header('Content-Type: text/html; charset=utf-8');
    $text = preg_replace('#<head>#', "<head>\n<base href=\"../\">", $text, 1);
    $text = str_replace('<script src="javascript/ZObjectList_' . $number . '.js">',
                        '<script src="cgi/ZLogin.php?PAGE=' . htmlspecialchars(rawurlencode($page)) . '&amp;PART=script">',
                        $text);
    zfinish($text);
}

zsessionStart();
$page = isset($_GET['PAGE']) ? $_GET['PAGE'] : '';
if (!zplainPageName($page))
    znoSuchPage();
$passwords = zpasswords();
$password = isset($passwords[$page]) ? $passwords[$page] : '';
// A page with a password kept out of the web folder is served here; others are redirected to.
$served = $password !== '' && is_file(zprotectedPageFile($page));
if (!$served && !is_file(__DIR__ . '/../' . $page))
    znoSuchPage();
if (!isset($_SESSION['ZPAGES']) || !is_array($_SESSION['ZPAGES']))
    $_SESSION['ZPAGES'] = [];

if (isset($_POST['password']))
{
    // Another site's post is refused unchecked, and counts nothing against this browser's address.
    if (!zsameOrigin() || !zcheckPassword($page, $password, $_POST['password']))
    {
        zerrorPage();
        exit;
    }
    session_regenerate_id(true);
    $_SESSION['ZPAGES'][$page] = true;
    if ($served)
    {
        // Asked for again without the form, so that reloading the page posts nothing.
        header('Location: ZLogin.php?PAGE=' . rawurlencode($page), true, 303);
        exit;
    }
}
if (empty($_SESSION['ZPAGES'][$page]) && $password !== '')
{
    zloginForm();
    exit;
}
$_SESSION['ZPAGES'][$page] = true;
if ($served)
{
    session_write_close();
    zservePage($page, isset($_GET['PART']) && $_GET['PART'] === 'script');
}
header('Location: ../' . rawurlencode($page));
