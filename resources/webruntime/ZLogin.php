<?php
// Opens a control page: asks for the page's password when it has one, then sends the browser
// to the page. A page once opened stays open for the browser session.
require __DIR__ . '/ZCommon.php';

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

// A page file of the web folder: a plain file name ending in ".html" that exists there.
function zknownPage($page)
{
    if (!is_string($page) || $page === '' || strlen($page) > 255 || $page[0] === '.' ||
        preg_match('#[/\\\\\x00-\x1f\x7f]#', $page) || substr($page, -5) !== '.html')
        return false;
    return is_file(__DIR__ . '/../' . $page);
}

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

zsessionStart();
$page = isset($_GET['PAGE']) ? $_GET['PAGE'] : '';
if (!zknownPage($page))
{
    http_response_code(404);
    zanswerPage('Login Error', "<div class=\"ZHeader\">\n<p>No such page</p>\n</div>\n");
    exit;
}
$passwords = zpasswords();
$password = isset($passwords[$page]) ? $passwords[$page] : '';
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
}
if (empty($_SESSION['ZPAGES'][$page]) && $password !== '')
{
    zloginForm();
    exit;
}
$_SESSION['ZPAGES'][$page] = true;
header('Location: ../' . rawurlencode($page));
