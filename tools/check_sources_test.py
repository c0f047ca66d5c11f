#!/usr/bin/env python3
"""Tests of check_sources.py on small source trees made for each case."""

import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_sources  # noqa: E402


def tree(files):
    """A temporary source folder holding `files` (path -> text)."""
    root = tempfile.TemporaryDirectory()
    for path, text in files.items():
        full = os.path.join(root.name, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)
    return root


class Layers(unittest.TestCase):
    # (file, its text, the includes the check reports)
    CASES = [
        ("shell/a.cpp", '#include "lessons/menu.h"\n', ["lessons/menu.h"]),
        ("engine/core/a.h", '#include "myanmar_text/utf.h"\n', ["myanmar_text/utf.h"]),
        ("server_core/a.h", '  #  include <server_services/ov_user.h>\n', ["server_services/ov_user.h"]),
        ("shell/b.cpp", '#include "../lessons/menu.h"\n', ["../lessons/menu.h"]),
        ("app/a.cpp", '#include "engine/core/log.h"\n#include "lessons/menu.h"\n', []),
        ("shell/c.cpp", '#include "shell/b.h"\n#include "server_core/a.h"\n#include <vector>\n', []),
        ("shell/d.cpp", '#include "b.h"\n', []),
        ("tests/shell/a_test.cpp", '#include "app/a.h"\n', []),
    ]

    def test_reports_each_include_of_a_layer_above(self):
        files = {path: text for path, text, _ in self.CASES}
        files.update({"lessons/menu.h": "", "shell/b.h": "", "app/a.h": ""})
        with tree(files) as root:
            found = list(check_sources.check_layers(root))
        for path, _, expected in self.CASES:
            with self.subTest(path=path):
                mine = [line for line in found if line.startswith(path + ":")]
                self.assertEqual(len(mine), len(expected), mine)
                for line, include in zip(mine, expected):
                    self.assertIn(include, line)


class CoAwaitLambdas(unittest.TestCase):
    # (a routine's body, the line of each finding in it)
    CASES = [
        ("co_await engine::WaitUntil([finished] { return *finished; });\n", [1]),
        ("co_await WaitUntil([p = std::move(p)]() mutable { return p->done; });\n", [1]),
        ("auto r = co_await Send(request,\n    [&](const Request& r) {\n        use(r);\n    });\n",
         [2]),
        ("co_await WaitFor(Make([this] { return ready; }));\n", [1]),
        ("co_await WaitUntil([] { return true; });\n", []),
        ("const auto done = [finished] { return *finished; };\nco_await WaitUntil(done);\n", []),
        ('co_return co_await refuse("the list " + row.members[i] + " is empty");\n', []),
        ("co_await Wait(1.0);\nconst auto later = [x] { return x; };\n", []),
        ("// co_await WaitUntil([x] { return x; });\n/* co_await F([y] {}); */\n", []),
        ('co_await Say("[x] { }");\n', []),
    ]

    def test_reports_a_capturing_lambda_inside_a_co_await(self):
        files = {f"engine/case{i}.cpp": body for i, (body, _) in enumerate(self.CASES)}
        with tree(files) as root:
            found = list(check_sources.check_co_await_lambdas(root))
        for i, (body, lines) in enumerate(self.CASES):
            with self.subTest(body=body):
                mine = [line for line in found if line.startswith(f"engine/case{i}.cpp:")]
                self.assertEqual([int(line.split(":")[1]) for line in mine], lines, mine)


class CommandLine(unittest.TestCase):
    def test_exits_1_on_a_finding_0_on_none_2_on_a_wrong_call(self):
        with tree({"shell/a.cpp": '#include "app/a.h"\n', "app/a.h": ""}) as root:
            self.assertEqual(check_sources.main(["check", "layers", root]), 1)
            self.assertEqual(check_sources.main(["check", "co-await-lambdas", root]), 0)
            self.assertEqual(check_sources.main(["check", "spelling", root]), 2)


if __name__ == "__main__":
    unittest.main()
