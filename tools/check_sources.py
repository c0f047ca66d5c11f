#!/usr/bin/env python3
"""Rules of the sources that the compiler does not hold them to.

usage: check_sources.py CHECK [SOURCE_DIR]   (SOURCE_DIR defaults to the folder above this one)

CHECK is one of:
  layers    every #include of a layer points down, never up. The layers, bottom up:
            engine, myanmar_text, server_core, server_services, shell, lessons, app. A
            file may include its own layer and those below it; engine includes nothing
            of ours. tests/, tools/, bench/ and fuzz/ may include anything.
  co-await-lambdas
            no lambda with a capture is written inside a co_await expression
            (co_await WaitUntil([x] { ... })): GCC 12 destroys such a lambda twice when
            the routine stops while it waits, so its captures are released once too
            often. Name the lambda first and await the named one.

Prints each finding as FILE:LINE: ... and exits 1 when there is one.
"""

import os
import re
import sys

LAYERS = ["engine", "myanmar_text", "server_core", "server_services", "shell", "lessons", "app"]
# Folders of our own code that are read by the checks that look at every source.
ALL_FOLDERS = LAYERS + ["tests", "tools", "bench", "fuzz"]
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')


def sources(root, folders):
    """(path relative to root, text) of every source file under the folders, in order."""
    for top in folders:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    full = os.path.join(folder, name)
                    with open(full, encoding="utf-8", errors="replace") as text:
                        yield os.path.relpath(full, root).replace(os.sep, "/"), text.read()


def layer_of(path):
    """The layer a path relative to the source folder lies in, or None."""
    top = path.split("/", 1)[0]
    return top if top in LAYERS else None


def included_layer(root, source, included):
    """The layer of an included file: its path from the source folder, else (an include
    beside the file) its path from the including file's folder; None for a system or
    library header."""
    layer = layer_of(included)
    if layer is not None:
        return layer
    beside = os.path.normpath(os.path.join(os.path.dirname(source), included))
    if os.path.exists(os.path.join(root, beside)):
        return layer_of(beside.replace(os.sep, "/"))
    return None


def check_layers(root):
    for source, text in sources(root, LAYERS):
        own = layer_of(source)
        for number, line in enumerate(text.splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = included_layer(root, source, match.group(1))
            if target is not None and LAYERS.index(target) > LAYERS.index(own):
                yield (f"{source}:{number}: {own}/ includes {match.group(1)}, "
                       f"of {target}/, a layer above it")


def code_only(text):
    """The text with its comments, string and character literals blanked out (newlines
    kept, so that offsets still give the line)."""
    pattern = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"'
                         r"|'(?:\\.|[^'\\\n])*'", re.S)
    return pattern.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), text)


def expression_end(code, start):
    """The offset of the ';' (or the unmatched closing bracket) that ends the
    expression starting at `start`."""
    depth = 0
    for i in range(start, len(code)):
        c = code[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                return i
            depth -= 1
        elif c == ";" and depth == 0:
            return i
    return len(code)


# A lambda introducer: '[' where an expression starts (after '(', ',', '{', '=', '?',
# ':' or 'return'), its captures, then ']' and the lambda's parameters, body,
# specifiers or template parameters.
LAMBDA = re.compile(r"(?:[(,{=?:]|\breturn)\s*\[([^\[\]]*)\]\s*(?:[({<]|mutable\b|->|constexpr\b|noexcept\b)")
CO_AWAIT = re.compile(r"\bco_await\b")


def check_co_await_lambdas(root):
    for source, text in sources(root, ALL_FOLDERS):
        code = code_only(text)
        for await_match in CO_AWAIT.finditer(code):
            start = await_match.end()
            expression = code[start:expression_end(code, start)]
            for lambda_match in LAMBDA.finditer(expression):
                captures = lambda_match.group(1).strip()
                if not captures:
                    continue
                offset = start + lambda_match.start(1)
                number = code.count("\n", 0, offset) + 1
                yield (f"{source}:{number}: a lambda capturing [{captures}] is written inside "
                       "a co_await expression (GCC 12 destroys it twice); name it first")


CHECKS = {"layers": check_layers, "co-await-lambdas": check_co_await_lambdas}


def main(argv):
    if len(argv) not in (2, 3) or argv[1] not in CHECKS:
        print(__doc__, file=sys.stderr)
        return 2
    root = argv[2] if len(argv) == 3 else os.path.join(os.path.dirname(__file__), "..")
    found = list(CHECKS[argv[1]](os.path.abspath(root)))
    for line in found:
        print(line)
    print(f"check_sources {argv[1]}: {len(found)} finding(s)")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
