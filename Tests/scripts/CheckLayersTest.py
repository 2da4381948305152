#!/usr/bin/env python3
"""The layer check on small trees: each case writes a few files, runs the check and expects
its verdict and the offending includes it names."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                      "check-layers.py")

# A tree whose includes all point down or sideways.
CLEAN = {
    "Console/os/OSTypes.h": "",
    "Console/gx/GX.h": '#include "Console/os/OSTypes.h"\n',
    "Library/Util/String.h": '#include "Console/os/OSTypes.h"\n',
    "Library/Debug/Debug.h": '#include "Library/Util/String.h"\n',
    "Library/File/File.h": '#include "Library/Debug/Debug.h"\n',
    "Library/Xml/XmlNode.h": '#include "Library/File/File.h"\n',
    "Library/Serialization/Serializer.h": '#include "Library/Xml/XmlNode.h"\n',
    "Library/Graphics/Texture.cpp": '#include "Library/Serialization/Serializer.h"\n'
                                    '#include "Console/gx/GX.h"\n',
    "Library/CommonSettings.h": '#include "Library/Graphics/Texture.h"\n',
    "Library/Graphics/Texture.h": "",
    "Library/Collision/CollisionUtil.cpp": '#include "Library/Graphics/Texture.h"\n',
    "Library/GameElements/GameElement.h": '#include "Library/Graphics/Texture.h"\n',
    "Library/Main/Cast.cpp": '#include "Library/GameElements/GameElement.h"\n'
                             '#include "Cast.h"\n',
    "Library/Main/Cast.h": "",
    "Library/Platform/MemoryLayer.h": '#include "Library/Util/String.h"\n',
    "Library/Platform/wii/MainWii.cpp": '#include "Library/Main/Cast.h"\n',
    "Game/Main.cpp": '#include "Library/Platform/wii/MainWii.cpp"\n#include <vector>\n',
    "Tests/Game/MainTest.cpp": '#include "Game/Main.cpp"\n',
}


def run_check(files, allow=None):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as handle:
                handle.write(text)
        if allow is not None:
            os.makedirs(os.path.join(root, "scripts"), exist_ok=True)
            with open(os.path.join(root, "scripts", "layers-allow.txt"), "w",
                      encoding="utf-8") as handle:
                handle.write(allow)
        result = subprocess.run([sys.executable, SCRIPT, "--root", root],
                                capture_output=True, text=True, check=False)
        return result.returncode, result.stdout


def with_file(path, text):
    files = dict(CLEAN)
    files[path] = text
    return files


class LayerCheck(unittest.TestCase):
    def test_a_tree_that_only_includes_downward_passes(self):
        code, output = run_check(CLEAN)
        self.assertEqual(code, 0, output)
        self.assertEqual(output, "")

    def test_each_include_that_reaches_up_fails_and_is_named(self):
        cases = [
            ("Console/gx/GXTexObj.cpp", "Library/Debug/Debug.h"),
            ("Console/os/OSThread.cpp", "Game/Main.cpp"),
            ("Library/Main/MainProgram.cpp", "Game/Main.cpp"),
            ("Library/Util/Settings.cpp", "Library/File/File.h"),
            ("Library/Platform/MemoryLayer.cpp", "Library/Main/Cast.h"),
            ("Library/File/FileSystem.cpp", "Library/Graphics/Texture.h"),
            ("Library/Xml/XmlParser.cpp", "Library/Serialization/Serializer.h"),
            ("Library/Serialization/AsciiSerializer.cpp", "Library/Main/Cast.h"),
            ("Library/CommonSettings.cpp", "Library/GameElements/GameElement.h"),
            ("Library/GameElements/GameElement.cpp", "Library/Main/Cast.h"),
            ("Library/Main/LoadingScreen.cpp", "Library/Platform/wii/MainWii.cpp"),
            ("Library/Main/Cast.cpp", "Tests/Game/MainTest.cpp"),
            ("Library/Math/Distance.cpp", "Library/Collision/CollisionUtil.cpp"),
            ("Library/Xml/XmlParser.cpp", "Library/Collision/CollisionUtil.cpp"),
        ]
        for source, header in cases:
            with self.subTest(source=source, header=header):
                code, output = run_check(with_file(source, f'// why\n#include "{header}"\n'))
                self.assertEqual(code, 1, output)
                self.assertIn(f'{source}:2: includes "{header}"', output)

    def test_an_allowed_include_passes_and_a_stale_entry_fails(self):
        files = with_file("Library/Util/Settings.cpp", '#include "Library/File/File.h"\n')
        allow = ("# header\n"
                 "Library/Util/Settings.cpp Library/File/File.h  # reads a file\n")
        code, output = run_check(files, allow)
        self.assertEqual(code, 0, output)
        code, output = run_check(CLEAN, allow)
        self.assertEqual(code, 1, output)
        self.assertIn("no longer includes Library/File/File.h", output)

    def test_a_malformed_allow_list_line_fails(self):
        files = with_file("Library/Util/Settings.cpp", '#include "Library/File/File.h"\n')
        for line in ("Library/Util/Settings.cpp  # no header named\n",
                     "Library/Util/Settings.cpp Library/File/File.h\n",
                     "Library/Util/Settings.cpp Library/File/File.h  #   \n"):
            with self.subTest(line=line):
                code, output = run_check(files, line)
                self.assertEqual(code, 1, output)
                self.assertIn("layers-allow.txt:1:", output)

    def test_a_library_folder_in_no_layer_fails_until_it_is_named(self):
        files = with_file("Library/Physics/Body.cpp", '#include "Library/Util/String.h"\n')
        code, output = run_check(files)
        self.assertEqual(code, 1, output)
        self.assertIn("Library/Physics/Body.cpp: its folder is in no layer", output)

    def test_the_root_folders_own_files_and_any_game_folder_have_their_layers(self):
        files = dict(CLEAN)
        files["Library/CompetitionType.h"] = '#include "Library/Util/String.h"\n'
        files["Game/Disciplines/Tools/Curve.cpp"] = ('#include "Library/CompetitionType.h"\n'
                                                     '#include "Library/Platform/wii/MainWii.cpp"\n')
        code, output = run_check(files)
        self.assertEqual(code, 0, output)
        files["Library/CompetitionType.h"] = '#include "Game/Disciplines/Tools/Curve.cpp"\n'
        code, output = run_check(files)
        self.assertEqual(code, 1, output)
        self.assertIn('Library/CompetitionType.h:1: includes "Game/Disciplines/Tools/Curve.cpp"', output)

    def test_includes_in_comments_of_other_kinds_are_not_read(self):
        files = with_file("Library/Util/Note.h", '// #include "Game/Main.cpp"\n#include <Game/x.h>\n')
        code, output = run_check(files)
        self.assertEqual(code, 0, output)


if __name__ == "__main__":
    unittest.main()
