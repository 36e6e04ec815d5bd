"""The build's rcc (cmake/DolvanRcc.cmake) writes the same resource in any
checkout, whatever the modification times the checkout gave its files.

  tst_rcclauncher.py <the build's rcc>
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

BUILD_RCC = sys.argv[1]


class RccLauncherTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="tst_rcclauncher.")
        self.addCleanup(shutil.rmtree, self.root)

    def compiled_resource(self, checkout, modified):
        """The resource compiled in a checkout of its own whose files were
        last modified then, with the checkout's path left out (a comment names
        the file where it was read; ccache leaves comments out)."""
        source = os.path.join(self.root, checkout, "module")
        build = os.path.join(self.root, checkout, "build")
        os.makedirs(source)
        os.makedirs(build)
        with open(os.path.join(source, "labels.txt"), "w", encoding="utf-8") as labels:
            labels.write("Código\n")
        with open(os.path.join(source, "labels.qrc"), "w") as collection:
            collection.write('<RCC><qresource prefix="/"><file>labels.txt</file></qresource></RCC>')
        os.utime(os.path.join(source, "labels.txt"), (modified, modified))
        output = os.path.join(build, "qrc_labels.cpp")
        environment = {name: value for name, value in os.environ.items()
                       if name != "SOURCE_DATE_EPOCH"}
        done = subprocess.run([BUILD_RCC, "-o", output, os.path.join(source, "labels.qrc")],
                              env=environment, stderr=subprocess.PIPE, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(output, "rb") as compiled:
            return compiled.read().replace(os.path.join(self.root, checkout).encode(), b"")

    def test_resource_does_not_depend_on_checkout_time(self):
        first = self.compiled_resource("first", 1_600_000_000)
        second = self.compiled_resource("second", 1_700_000_000)
        self.assertIn(b"0xc3,0xb3,0x64,0x69,0x67,0x6f", first)  # "ódigo"
        self.assertEqual(first, second)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[2:])
