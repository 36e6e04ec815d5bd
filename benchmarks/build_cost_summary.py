#!/usr/bin/env python3
"""Sums the build steps' CPU times that build_cost.sh recorded.

  build_cost_summary.py sample <build folder> <modules>
      prints the build targets of the measured sample: every folder of the
      tree except the forms and form tests of modules not in <modules>.
  build_cost_summary.py report <work folder> <build folder> <modules> <commit> <jobs>
      prints the figures from <work>/first.log and <work>/second.log.
"""
import collections
import os
import re
import sys

FORMS_PLANNED = 137
STAND_INS_PER_FORM = 2
CI_CORES = 2
TARGETS = {
    "stand-in": 1.0,          # CPU seconds
    "form with its tests": 15.0,  # CPU seconds
    "second clone": 0.10,     # fraction of the cold build
    "CI": 45.0,               # minutes on CI_CORES cores
}


def sample_targets(build, modules):
    folders = []
    with open(os.path.join(build, "build.ninja")) as ninja:
        for line in ninja:
            match = re.match(r"build (\S+)/all: phony", line)
            if match:
                folders.append(match.group(1))
    modules = modules.split(",")
    chosen = [f for f in folders if "/" not in f and f not in ("forms", "tests")]
    chosen += [f"forms/{m}" for m in modules if f"forms/{m}" in folders]
    chosen += [f for f in folders if f.count("/") == 1 and f.startswith("tests/")
               and f != "tests/forms"]
    chosen += [f"tests/forms/{m}" for m in modules if f"tests/forms/{m}" in folders]
    return [f + "/all" for f in chosen]


Step = collections.namedtuple("Step", "kind target folder seconds")


def read_steps(log, build):
    """The steps of one build, custom ones named by kind (moc/uic, rcc, stage)."""
    steps = []
    with open(log) as lines:
        for line in lines:
            kind, target, folder, seconds = line.rstrip("\n").split("\t")
            folder = os.path.relpath(folder, build)
            if kind == "custom":
                if target.endswith("_autogen/timestamp"):
                    kind, target = "moc/uic", os.path.basename(os.path.dirname(target))[:-len("_autogen")]
                elif os.path.basename(target).startswith("qrc_"):
                    kind = "rcc"
                elif folder.startswith("standin/forms/StandinCatalog") and target.endswith(".so"):
                    kind = "stage"
                else:
                    kind = "other"
            steps.append(Step(kind, target, folder, float(seconds)))
    return steps


# Object libraries that compile the headers shared by all forms or all tests,
# once: made in the folder of the first form or test, but no form's or test's.
PRECOMPILED_HEADERS = {"DolvanFormPch", "DolvanTestPch"}


def part_of(step):
    """Which part of the tree a step belongs to."""
    if step.target in PRECOMPILED_HEADERS:
        return "precompiled headers"
    if step.folder.startswith("forms/"):
        return "form plug-ins"
    if step.folder.startswith("tests/forms/"):
        return "form tests"
    if step.kind == "stage":
        return "stand-ins"
    if step.folder.startswith("tests"):
        return "other tests"
    if step.folder.startswith("benchmarks"):
        return "benchmarks"
    return "framework and libraries"


def linked(steps, part, prefix=""):
    return {s.target for s in steps if s.kind == "link" and part_of(s) == part
            and s.target.startswith(prefix)}


def by_kind(steps):
    kinds = collections.defaultdict(float)
    for step in steps:
        kinds[step.kind] += step.seconds
    order = ["compile", "moc/uic", "rcc", "link", "stage", "other"]
    return ", ".join(f"{k} {kinds[k]:.1f}" for k in order if k in kinds)


def last_test_times(build):
    """Seconds of each test of the last ctest run in the build folder."""
    times = {}
    path = os.path.join(build, "Testing", "Temporary", "LastTest.log")
    if not os.path.exists(path):
        return times
    name = None
    with open(path, errors="replace") as log:
        for line in log:
            match = re.match(r"\d+/\d+ Test: (\S+)", line)
            if match:
                name = match.group(1)
            match = re.match(r'"?Test time"? =\s*([\d.]+) sec', line.strip())
            if match and name:
                times[name] = float(match.group(1))
    return times


def machine_load():
    """The machine's load when the measurement ends: on a busy machine every
    step costs more CPU time, the cold build more than the second clone."""
    one, _, fifteen = os.getloadavg()
    return (f"(Machine load at the end: {one:.1f} over the last minute, {fifteen:.1f} over"
            f" the last 15, on {os.cpu_count()} cores; compare runs by their ratios.)")


def verdict(ok):
    return "meets the target" if ok else "MISSES the target"


def report(work, build, modules, commit, jobs):
    first = read_steps(os.path.join(work, "first.log"), os.path.join(work, "first", "build"))
    second = read_steps(os.path.join(work, "second.log"), os.path.join(work, "second", "build"))
    cold = sum(s.seconds for s in first)
    warm = sum(s.seconds for s in second)
    parts = collections.defaultdict(list)
    for step in first:
        parts[part_of(step)].append(step)

    forms = linked(first, "form plug-ins")
    form_tests = linked(first, "form tests", "tst_")
    tests = linked(first, "other tests", "tst_") | form_tests
    stand_ins = {s.target for s in parts["stand-ins"]}
    form_cost = sum(s.seconds for s in parts["form plug-ins"]) / max(len(forms), 1)
    form_test_cost = sum(s.seconds for s in parts["form tests"]) / max(len(form_tests), 1)
    test_cost = (sum(s.seconds for s in parts["form tests"] + parts["other tests"])
                 / max(len(tests), 1))
    stand_in_cost = sum(s.seconds for s in parts["stand-ins"]) / max(len(stand_ins), 1)
    fixed = cold - sum(s.seconds for p in ("form plug-ins", "form tests", "stand-ins")
                       for s in parts[p])
    tests_per_form = max(len(form_tests) / max(len(forms), 1), 1.0)
    per_form = form_cost + tests_per_form * form_test_cost + STAND_INS_PER_FORM * stand_in_cost
    projected = fixed + FORMS_PLANNED * per_form

    walls = {n: open(os.path.join(work, n + ".wall")).read().strip() for n in ("first", "second")}
    print(f"Build cost of commit {commit[:12]}, in CPU seconds (user + system time of every")
    print("build step; wall-clock times on a shared machine are not used).")
    print(f"Measured: a cold build (empty private ccache) of a sample of a fresh clone, then the")
    print(f"same sample in a second fresh clone with that cache. The sample is the whole tree")
    print(f"except the forms and form tests of modules other than: {modules}.")
    print(f"({jobs} jobs; wall clock {walls['first']} s cold, {walls['second']} s second clone.)")
    print(machine_load())
    print()
    print(f"Cold build of the sample: {cold:.1f} CPU-s ({by_kind(first)})")
    for part in ("framework and libraries", "precompiled headers", "other tests", "benchmarks",
                 "form plug-ins", "form tests", "stand-ins"):
        steps = parts[part]
        print(f"  {part:24} {sum(s.seconds for s in steps):8.1f}  ({by_kind(steps) or 'nothing'})")
    print()
    print("Per kind (mean of the sample):")
    print(f"  one form plug-in        {form_cost:6.2f} CPU-s ({len(forms)} forms)")
    print(f"  one form test           {form_test_cost:6.2f} CPU-s ({len(form_tests)} test "
          "executables of forms, with their support)")
    print(f"  one test executable     {test_cost:6.2f} CPU-s ({len(tests)} test executables)")
    print(f"  one stand-in            {stand_in_cost:6.3f} CPU-s ({len(stand_ins)} stand-ins;"
          " their one plug-in is in the framework part)")
    print()
    form_with_test = form_cost + tests_per_form * form_test_cost
    print("Targets:")
    print(f"  a stand-in              {stand_in_cost:6.3f} CPU-s  (under {TARGETS['stand-in']:.0f})"
          f"  {verdict(stand_in_cost < TARGETS['stand-in'])}")
    print(f"  a form with its tests   {form_with_test:6.2f} CPU-s  (under "
          f"{TARGETS['form with its tests']:.0f}; {tests_per_form:.2f} tests a form)  "
          f"{verdict(form_with_test < TARGETS['form with its tests'])}")
    fraction = warm / cold if cold else 0.0
    print(f"  a second clean clone    {warm:6.1f} CPU-s = {fraction:.3f} of the cold build  (under "
          f"{TARGETS['second clone']:.2f})  {verdict(fraction < TARGETS['second clone'])}")
    print(f"    ({by_kind(second)})")

    test_times = last_test_times(build)
    form_test_times = [t for n, t in test_times.items() if n in form_tests]
    fixed_test_time = sum(t for n, t in test_times.items() if n not in form_tests)
    form_test_time = sum(form_test_times) / len(form_test_times) if form_test_times else 0.0
    projected_tests = fixed_test_time + FORMS_PLANNED * tests_per_form * form_test_time
    build_minutes = projected / CI_CORES / 60
    test_minutes = projected_tests / CI_CORES / 60
    measuring_minutes = (cold + warm) / CI_CORES / 60
    ci_minutes = build_minutes + test_minutes + measuring_minutes
    print()
    print(f"Projection for {FORMS_PLANNED} form plug-ins, each with {tests_per_form:.2f} test executables"
          f" (as now) and {STAND_INS_PER_FORM} stand-ins, on {CI_CORES} cores:")
    print(f"  per form                {per_form:8.1f} CPU-s")
    print(f"  cold build              {projected:8.1f} CPU-s = {build_minutes:.1f} min"
          f" ({fixed:.1f} that does not grow with forms)")
    if test_times:
        print(f"  tests                   {projected_tests:8.1f} s = {test_minutes:.1f} min"
              f" ({len(test_times)} tests of the last run in {build}: {fixed_test_time:.1f} s not of"
              f" forms, {form_test_time:.1f} s a form test; wall clock, {CI_CORES} at a time)")
    else:
        print(f"  tests                   left out: no test run in {build}")
    print(f"  these measurements      {cold + warm:8.1f} CPU-s = {measuring_minutes:.1f} min"
          " (the sample does not grow with the forms)")
    print(f"  full CI                 {ci_minutes:8.1f} min  (under {TARGETS['CI']:.0f}, packages"
          f" installed)  {verdict(ci_minutes < TARGETS['CI'])}")


def main(argv):
    if len(argv) == 4 and argv[1] == "sample":
        print(" ".join(sample_targets(argv[2], argv[3])))
    elif len(argv) == 7 and argv[1] == "report":
        report(*argv[2:6], argv[6])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
