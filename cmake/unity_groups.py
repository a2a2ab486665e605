#!/usr/bin/env python3
"""Sorts a target's source files into compile batches whose file-local names never meet: usage
unity_groups.py any|ordered <batch size> <files...> ("ordered" keeps consecutive files together).

Prints one line per batched file: "<path>|<batch>". A file's local names are those it declares
in an unnamed namespace or as a file-scope static; the scan over-approximates them (a call at that
level counts too), which only costs a batch. The names a file's using-directives and file-level
using-declarations bring in count against the other files' own names. Files that define macros or
include X11's compile alone (not printed).
"""
import os
import re
import sys

ORDERED = sys.argv[1] == "ordered"
BATCH = int(sys.argv[2])
FILES = sys.argv[3:]
KEYWORDS = set("""if for while switch return sizeof static const constexpr inline struct class enum
using namespace typename template auto void int bool char double float unsigned long short signed
operator new delete true false nullptr this case default else do break continue public private
protected virtual override final noexcept explicit extern friend typedef volatile mutable
thread_local alignas decltype static_assert std juce TEST TEST_F TEST_P T""".split())


TOKENS = re.compile(r'''R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)"|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'|//[^\n]*|/\*.*?\*/''',
                    re.S)


def plain(text):
    """The text with comments removed and every string and character literal emptied, in one pass
    (a "//" inside a string is not a comment)."""
    def empty(m):
        token = m.group(0)
        if token.startswith("//"):
            return ""
        if token.startswith("/*"):
            return "\n" * token.count("\n")
        return "''" if token.startswith("'") else '""'
    return TOKENS.sub(empty, text)


def top_level(body):
    """The text of body outside any braces, with each braced block kept as '{}'."""
    depth, out = 0, []
    for ch in body:
        if ch == "{":
            if depth == 0:
                out.append("{")
            depth += 1
        elif ch == "}":
            depth -= 1
            if depth == 0:
                out.append("}")
        elif depth == 0:
            out.append(ch)
    return "".join(out)


def namespace_bodies(text, name=None):
    """Texts of the namespaces named name (unnamed ones when name is None) at file level."""
    opener = r"namespace\s*\{" if name is None else r"namespace\s+" + re.escape(name) + r"\s*\{"
    stack, bodies = [], []
    for t in re.finditer(opener + r"|namespace\s+[\w:]+\s*\{|\{|\}", text):
        token = t.group(0)
        if token == "{":
            stack.append(None)
        elif token == "}":
            if stack:
                start = stack.pop()
                if start is not None and all(s is None for s in stack):
                    bodies.append(text[start : t.start()])
        elif re.fullmatch(opener, token):
            stack.append(t.end())
        else:
            stack.append(None)
    return bodies


def declared(body):
    chunk = top_level(body)
    names = set()
    # Unscoped enumerators belong to the enclosing namespace.
    for m in re.finditer(r"\benum\s+(?!class\b|struct\b)(?:\w+\s*)?(?::\s*[\w:]+\s*)?\{([^{}]*)\}", body):
        names.update(re.findall(r"(?:^|,)\s*(\w+)", m.group(1)))
    names |= set(re.findall(r"\b(?:struct|class|enum(?:\s+class)?|union)\s+(\w+)", chunk))
    names.update(re.findall(r"\busing\s+(\w+)\s*=", chunk))
    names.update(re.findall(r"\busing\s+(?!namespace\b)[\w:]+::(\w+)\s*;", chunk))
    names -= set(re.findall(r"\bnamespace\s+(\w+)", chunk))
    names.update(w for w in re.findall(r"(?<![\w:.>])(\w+)\s*(?:\(|=|\[|\{|;)", chunk)
                 if w not in KEYWORDS and not w.isdigit())
    return names


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return plain(f.read())


NAMESPACE_CACHE = {}


def namespace_names(name):
    """Every name declared in namespace name in the project's sources and headers, or shown
    there by its own using-directives."""
    if name not in NAMESPACE_CACHE:
        NAMESPACE_CACHE[name] = set()  # a directive cycle ends here
        names, used = set(), set()
        for path in ALL_SOURCES:
            text = TEXTS.get(path)
            if text is None:
                text = TEXTS[path] = read(path)
            if "namespace " + name in text:
                for body in namespace_bodies(text, name):
                    names |= declared(body)
                    used.update(re.findall(r"\busing\s+namespace\s+([\w:]+)\s*;", top_level(body)))
        # A directive inside the namespace shows the other one's names too.
        for other in used - {"std", "juce", name}:
            names |= namespace_names(other)
        NAMESPACE_CACHE[name] = names
    return NAMESPACE_CACHE[name]


def local_names(path):
    """(names the file declares for itself, {(namespace, name)} its using-directives show), or
    None for a file that defines macros."""
    text = read(path)
    # Macros, ours or X11's, would reach the files after it.
    if re.search(r"^\s*#\s*define\b|^\s*#\s*include\s*<X11/", text, re.M):
        return None
    own = set(m.group(1) for m in re.finditer(r"^static\s[^;{=(]*?\b(\w+)\s*[(=\[;{]", text, re.M))
    for body in namespace_bodies(text):
        own |= declared(body)
    shown = set()
    for used in re.findall(r"^using\s+namespace\s+([\w:]+)\s*;", text, re.M):
        if used not in ("std", "juce") and not used.startswith("std::"):
            shown |= {(used, n) for n in namespace_names(used)}
    shown |= set(re.findall(r"^using\s+([\w:]+)::(\w+)\s*;", text, re.M))
    return own, shown


def meets(a, b):
    own_a, shown_a = a
    own_b, shown_b = b
    if own_a & own_b:
        return True
    names_a = {n for _, n in shown_a}
    names_b = {n for _, n in shown_b}
    if names_a & own_b or names_b & own_a:
        return True
    # The same name shown from two namespaces is ambiguous.
    return bool({n for n in names_a & names_b} - {n for ns, n in shown_a & shown_b})


ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ALL_SOURCES = [os.path.join(d, f) for top in ("src", "tests", "bench", "fuzz")
               for d, _, fs in os.walk(os.path.join(ROOT, top)) for f in fs if f.endswith((".h", ".cpp"))]
TEXTS = {}

def greedy():
    """Each file joins the first batch with room whose members' names it does not meet."""
    batches = []
    for path in FILES:
        names = local_names(path)
        if names is None:
            continue
        for i, members in enumerate(batches):
            if len(members) < BATCH and not any(meets(names, other) for other in members):
                members.append(names)
                break
        else:
            i = len(batches)
            batches.append([names])
        print(f"{path}|{i:04d}")


def consecutive():
    """Batches of consecutive files, so the program's objects keep the files' order (a test
    program registers its tests in that order): a batch ends at a full count, at a file whose
    names meet a member's, and at a file compiled alone."""
    batch, members = 0, []
    for path in FILES:
        names = local_names(path)
        if names is None:
            members = []
            continue
        if len(members) >= BATCH or any(meets(names, other) for other in members):
            members = []
        if not members:
            batch += 1
        members.append(names)
        print(f"{path}|{batch:04d}")


(consecutive if ORDERED else greedy)()
