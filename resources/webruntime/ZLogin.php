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
    $given = $_POST['password'];
    if (!zsameOrigin() || !is_string($given) || !hash_equals($password, $given))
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
