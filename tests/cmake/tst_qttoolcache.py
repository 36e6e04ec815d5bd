"""The moc and uic cache (cmake/DolvanQtToolCache.py) writes what the tool
itself writes, in any checkout, and never an answer for other inputs; the
build's rcc writes the same resource in any checkout.

  tst_qttoolcache.py <DolvanQtToolCache.py> <python> <moc> <uic> <the build's rcc>

Each case builds two checkouts of the same sources in different folders: the
first one fills the cache, then the tool is made impossible to run, so the
second one's files can only come from the cache; they must equal what the tool
writes there.
"""
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

CACHE_SCRIPT, PYTHON, MOC, UIC, BUILD_RCC = sys.argv[1:6]

WIDGET_HEADER = """#pragma once
#include <QObject>
#include "names.h"
class Widget : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int total READ total)
public:
    int total() const { return 0; }
signals:
    void CHANGED_SIGNAL();
};
"""

WIDGET_SOURCE = """#include <QObject>
class Counter : public QObject
{
    Q_OBJECT
signals:
    void counted(int value);
};
#include "counter.moc"
"""

FORM = """<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>uiFormSample</class>
 <widget class="QWidget" name="uiFormSample">
  <layout class="QVBoxLayout" name="layout">
   <item>
    <widget class="QLabel" name="label">
     <property name="text"><string>%s</string></property>
    </widget>
   </item>
  </layout>
 </widget>
</ui>
"""


class Checkout:
    """A checkout with its build folder inside, as the project lays them out."""

    def __init__(self, root, name):
        self.source = os.path.join(root, name)
        self.build = os.path.join(self.source, "build")
        os.makedirs(os.path.join(self.source, "module"))
        os.makedirs(os.path.join(self.build, "module_autogen", "include"))

    def write(self, name, text):
        with open(os.path.join(self.source, "module", name), "w") as file:
            file.write(text)

    def read(self, path):
        with open(path, "rb") as file:
            return file.read()

    def moc_arguments(self, source, output):
        return ["-I" + os.path.join(self.source, "module"), "--output-dep-file",
                "-o", os.path.join(self.build, "module_autogen", "include", output),
                os.path.join(self.source, "module", source)]

    def uic_arguments(self):
        return ["-o", os.path.join(self.build, "module_autogen", "include", "ui_uiFormSample.h"),
                os.path.join(self.source, "module", "uiFormSample.ui")]

    def output_files(self, arguments):
        output = arguments[arguments.index("-o") + 1]
        return [output, output + ".d"] if "--output-dep-file" in arguments else [output]

    def outputs(self, arguments):
        return [self.read(path) for path in self.output_files(arguments)]

    def remove_outputs(self, arguments):
        for path in self.output_files(arguments):
            os.remove(path)


class QtToolCacheTest(unittest.TestCase):
    def fresh_cache(self):
        """A new folder for the checkouts, the cache and copies of the tools
        (so that a case can make them impossible to run)."""
        self.root = tempfile.mkdtemp(prefix="tst_qttoolcache.")
        self.addCleanup(shutil.rmtree, self.root)
        self.cache = os.path.join(self.root, "cache")
        self.tools = os.path.join(self.root, "tools")
        os.makedirs(self.tools)
        for tool in (MOC, UIC):
            shutil.copy2(tool, self.tools)

    def tool(self, real):
        return os.path.join(self.tools, os.path.basename(real))

    def cached(self, checkout, real, arguments):
        environment = dict(os.environ)
        environment.pop("CCACHE_DIR", None)
        return subprocess.run(
            [PYTHON, "-IS", CACHE_SCRIPT, self.tool(real), checkout.source, checkout.build,
             self.cache, *arguments],
            env=environment, stderr=subprocess.PIPE, text=True)

    def direct(self, checkout, real, arguments):
        """What the tool itself writes; its files are removed again."""
        done = subprocess.run([real, *arguments], stderr=subprocess.PIPE, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        written = checkout.outputs(arguments)
        checkout.remove_outputs(arguments)
        return written

    def forbid_tools(self):
        """Leaves the copies' size and time as they were: only the cache can answer."""
        for name in os.listdir(self.tools):
            os.chmod(os.path.join(self.tools, name), stat.S_IRUSR)

    def sample(self, name, label="Nombre"):
        checkout = Checkout(self.root, name)
        checkout.write("widget.h", WIDGET_HEADER)
        checkout.write("names.h", "#define CHANGED_SIGNAL valueChanged\n")
        checkout.write("counter.cpp", WIDGET_SOURCE)
        checkout.write("uiFormSample.ui", FORM % label)
        return checkout

    CALLS = {
        "moc of a header": (MOC, lambda checkout: checkout.moc_arguments("widget.h", "moc_widget.cpp")),
        "moc of a source": (MOC, lambda checkout: checkout.moc_arguments("counter.cpp", "counter.moc")),
        "uic of a form": (UIC, lambda checkout: checkout.uic_arguments()),
    }

    def test_second_checkout_gets_what_the_tool_writes(self):
        for case, (real, arguments_of) in self.CALLS.items():
            with self.subTest(case):
                self.fresh_cache()
                first, second = self.sample("first"), self.sample("second")
                done = self.cached(first, real, arguments_of(first))
                self.assertEqual(done.returncode, 0, done.stderr)
                written = first.outputs(arguments_of(first))
                self.assertEqual(written, self.direct(first, real, arguments_of(first)))
                expected = self.direct(second, real, arguments_of(second))
                self.forbid_tools()
                done = self.cached(second, real, arguments_of(second))
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(second.outputs(arguments_of(second)), expected)

    def test_changed_input_is_not_answered_from_the_cache(self):
        changes = {
            "an included header": ("widget.h", "moc_widget.cpp", "names.h",
                                   "#define CHANGED_SIGNAL totalChanged\n"),
            "the header itself": ("widget.h", "moc_widget.cpp", "widget.h",
                                  WIDGET_HEADER.replace("int total", "int sum")),
            "the source itself": ("counter.cpp", "counter.moc", "counter.cpp",
                                  WIDGET_SOURCE.replace("int value", "double value")),
        }
        for case, (source, output, changed, text) in changes.items():
            with self.subTest(case):
                self.fresh_cache()
                first, second = self.sample("first"), self.sample("second")
                self.cached(first, MOC, first.moc_arguments(source, output))
                before = first.outputs(first.moc_arguments(source, output))
                second.write(changed, text)
                done = self.cached(second, MOC, second.moc_arguments(source, output))
                self.assertEqual(done.returncode, 0, done.stderr)
                arguments = second.moc_arguments(source, output)
                written = second.outputs(arguments)
                self.assertEqual(written, self.direct(second, MOC, arguments))
                self.assertNotEqual(written[0], before[0])

    def test_changed_form_is_not_answered_from_the_cache(self):
        self.fresh_cache()
        first, second = self.sample("first"), self.sample("second", label="Importe")
        self.cached(first, UIC, first.uic_arguments())
        done = self.cached(second, UIC, second.uic_arguments())
        self.assertEqual(done.returncode, 0, done.stderr)
        written = second.outputs(second.uic_arguments())
        self.assertIn(b"\"Importe\"", written[0])
        self.assertEqual(written, self.direct(second, UIC, second.uic_arguments()))

    def test_resource_does_not_depend_on_checkout_time(self):
        self.fresh_cache()
        first, second = self.sample("first"), self.sample("second")
        resources = []
        for checkout, modified in ((first, 1_600_000_000), (second, 1_700_000_000)):
            checkout.write("labels.txt", "Código\n")
            checkout.write("labels.qrc", '<RCC><qresource prefix="/"><file>labels.txt</file></qresource></RCC>')
            os.utime(os.path.join(checkout.source, "module", "labels.txt"), (modified, modified))
            arguments = ["-o", os.path.join(checkout.build, "qrc_labels.cpp"),
                         os.path.join(checkout.source, "module", "labels.qrc")]
            environment = {name: value for name, value in os.environ.items()
                           if name != "SOURCE_DATE_EPOCH"}
            done = subprocess.run([BUILD_RCC, *arguments], env=environment,
                                  stderr=subprocess.PIPE, text=True)
            self.assertEqual(done.returncode, 0, done.stderr)
            # A comment names the file where it was read; ccache leaves comments out.
            resources.append(checkout.outputs(arguments)[0].replace(checkout.source.encode(), b""))
        self.assertIn(b"0xc3,0xb3,0x64,0x69,0x67,0x6f", resources[0])  # "ódigo"
        self.assertEqual(resources[0], resources[1])

    def test_failure_is_reported_and_not_kept(self):
        self.fresh_cache()
        first, second = self.sample("first"), self.sample("second")
        for checkout in (first, second):
            checkout.write("widget.h", WIDGET_HEADER.replace("signals:", "signals"))
        failed = self.cached(first, MOC, first.moc_arguments("widget.h", "moc_widget.cpp"))
        self.assertNotEqual(failed.returncode, 0)
        self.assertIn("widget.h", failed.stderr)
        again = self.cached(second, MOC, second.moc_arguments("widget.h", "moc_widget.cpp"))
        self.assertEqual(again.returncode, failed.returncode)
        self.assertEqual(again.stderr.replace(second.source, first.source), failed.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[6:])
