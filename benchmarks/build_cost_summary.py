#!/usr/bin/env python3
"""Sums the build steps' CPU times that a build with step accounting recorded.

  build_cost_summary.py sample <build folder> <modules>
      prints the build targets of the measured sample: every folder of the
      tree except the forms and form tests of modules not in <modules>.
  build_cost_summary.py cold <build folder>
      tells whether the build in <build folder> was a complete cold build
      with step accounting (exit 0, printing its step log) or why not (exit 1,
      printing the reason).
  build_cost_summary.py report <source> <build> <work> <modules> <commit> <jobs> <how>
      prints the figures. <how> is "own" when the cold build is the one in
      <build> (its step log) and the second clone's steps are in
      <work>/second.log, "sample" when both are builds of the sample in
      <work>/first.log and <work>/second.log.

The projection of CI counts what .ci/run does: the build, every test, and the
tests of .ci/outside-tests built and run again in a build folder outside the
checkout, where ccache holds nothing for them (its paths are relative to the
build folder, which sits elsewhere), so that build costs what those tests and
everything they depend on cost in the cold build.
"""
import collections
import json
import os
import re
import subprocess
import sys

FORMS_PLANNED = 137
STAND_INS_PER_FORM = 2
CI_CORES = 2
# At most this share of a build's compiles may come from ccache for it to
# count as a cold build (identical sources in two targets hit even then).
COLD_HIT_SHARE = 0.05
TARGETS = {
    "stand-in": 1.0,          # CPU seconds
    "form with its tests": 15.0,  # CPU seconds
    "second clone": 0.10,     # fraction of the cold build
    "CI": 45.0,               # minutes on CI_CORES cores
}


def build_folders(build):
    folders = []
    with open(os.path.join(build, "build.ninja")) as ninja:
        for line in ninja:
            match = re.match(r"build (\S+)/all: phony", line)
            if match:
                folders.append(match.group(1))
    return folders


def sample_folders(build, modules):
    folders = build_folders(build)
    modules = modules.split(",")
    chosen = [f for f in folders if "/" not in f and f not in ("forms", "tests")]
    chosen += [f"forms/{m}" for m in modules if f"forms/{m}" in folders]
    chosen += [f for f in folders if f.count("/") == 1 and f.startswith("tests/")
               and f != "tests/forms"]
    chosen += [f"tests/forms/{m}" for m in modules if f"tests/forms/{m}" in folders]
    return chosen


def outside_tests(source):
    """The tests that CI builds and runs again outside the checkout."""
    with open(os.path.join(source, ".ci", "outside-tests")) as listed:
        return [line.strip() for line in listed
                if line.strip() and not line.startswith("#")]


def target_steps(build, targets):
    """The steps, as (folder, target) the way the step log names them, that
    building the targets in <build> runs: ninja's commands for them and
    everything they depend on, with the step recorder in front."""
    commands = subprocess.run(["ninja", "-C", build, "-t", "commands"] + targets,
                              capture_output=True, text=True, check=True).stdout
    recorded = re.compile(r"build_cost_step\.sh \S+ \S+ (\S+)(?: (?!--)(\S+))? -- ")
    return {(os.path.relpath(m.group(1), build), in_build(m.group(2) or "", build))
            for m in recorded.finditer(commands)}


def in_build(target, build):
    """A custom step's output relative to the build folder, as alike in any clone."""
    return os.path.relpath(target, build) if os.path.isabs(target) else target


def cache_variable(build, name):
    try:
        with open(os.path.join(build, "CMakeCache.txt")) as cache:
            for line in cache:
                match = re.match(rf"{name}:\w+=(.*)$", line.rstrip("\n"))
                if match:
                    return match.group(1)
    except OSError:
        pass
    return ""


def ccache_outcomes(stats_log):
    """Compiles that ccache answered and compiles it had to run, from its
    statistics log (one block of counters a call)."""
    hits = misses = 0
    with open(stats_log, errors="replace") as log:
        for line in log:
            counter = line.strip()
            if counter in ("direct_cache_hit", "preprocessed_cache_hit"):
                hits += 1
            elif counter == "cache_miss":
                misses += 1
    return hits, misses


def cold_build(build):
    """The step log of the build in <build> when that was a whole cold build,
    else None and the reason."""
    log = cache_variable(build, "DOLVAN_BUILD_COST_LOG")
    if not log:
        return None, "the build folder's build records no step times (DOLVAN_BUILD_COST_LOG unset)"
    if not os.path.exists(log):
        return None, f"the build's step log {os.path.basename(log)} is missing"
    with open(log) as lines:
        compiles = sum(1 for line in lines if line.startswith("compile\t"))
    with open(os.path.join(build, "compile_commands.json")) as commands:
        expected = len(json.load(commands))
    if compiles != expected:
        return None, (f"the build's step log holds {compiles} compiles where the build has {expected}"
                      " (not one whole build from an empty build folder)")
    if cache_variable(build, "CCACHE_PROGRAM").endswith("NOTFOUND"):
        return log, ""
    stats = log + ".ccache"
    if not os.path.exists(stats):
        return None, f"ccache's statistics log {os.path.basename(stats)} is missing"
    hits, misses = ccache_outcomes(stats)
    if hits > COLD_HIT_SHARE * max(hits + misses, 1):
        return None, (f"ccache answered {hits} of its {hits + misses} compiles: the cache held"
                      " this commit (a session built it), so the build was not cold")
    return log, f"ccache answered {hits} of its {hits + misses} compiles"


# A step's kind, target and folder as the report names them, its CPU
# seconds, and the target as the step log names it (a custom step's output).
Step = collections.namedtuple("Step", "kind target folder seconds logged")


def read_steps(log, build):
    """The steps of one build, custom ones named by kind (moc/uic, rcc, stage)."""
    steps = []
    with open(log) as lines:
        for line in lines:
            kind, target, folder, seconds = line.rstrip("\n").split("\t")
            folder = os.path.relpath(folder, build)
            logged = in_build(target, build)
            if kind == "custom":
                if target.endswith("_autogen/timestamp"):
                    kind, target = "moc/uic", os.path.basename(os.path.dirname(target))[:-len("_autogen")]
                elif os.path.basename(target).startswith("qrc_"):
                    kind = "rcc"
                elif folder.startswith("standin/forms/StandinCatalog") and target.endswith(".so"):
                    kind = "stage"
                else:
                    kind = "other"
            steps.append(Step(kind, target, folder, float(seconds), logged))
    return steps


def ninja_wall_seconds(build):
    """From the first step's start to the last one's end in ninja's log."""
    starts, ends = [], []
    try:
        with open(os.path.join(build, ".ninja_log")) as log:
            for line in log:
                fields = line.split("\t")
                if len(fields) >= 2 and fields[0].isdigit():
                    starts.append(int(fields[0]))
                    ends.append(int(fields[1]))
    except OSError:
        pass
    return (max(ends) - min(starts)) / 1000 if starts else 0.0


# Object libraries that compile the headers shared by all forms or all tests,
# once: made in the folder of the first form or test, but no form's or test's.
PRECOMPILED_HEADERS = {"DolvanFormPch", "DolvanTestPch"}
PARTS = ("framework and libraries", "precompiled headers", "other tests", "benchmarks",
         "form plug-ins", "form tests", "stand-ins")
FORM_PARTS = ("form plug-ins", "form tests", "stand-ins")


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


def total(steps):
    return sum(s.seconds for s in steps)


class Build:
    """One build's steps by part, and what a form adds to it."""

    def __init__(self, steps, forms, form_tests, tests_per_form):
        self.steps = steps
        self.parts = collections.defaultdict(list)
        for step in steps:
            self.parts[part_of(step)].append(step)
        self.cost = total(steps)
        self.forms = forms
        self.form_tests = form_tests
        self.stand_ins = {s.target for s in self.parts["stand-ins"]}
        self.form_cost = total(self.parts["form plug-ins"]) / max(len(forms), 1)
        self.form_test_cost = total(self.parts["form tests"]) / max(len(form_tests), 1)
        self.stand_in_cost = total(self.parts["stand-ins"]) / max(len(self.stand_ins), 1)
        self.fixed = self.cost - sum(total(self.parts[p]) for p in FORM_PARTS)
        self.form_with_tests = self.form_cost + tests_per_form * self.form_test_cost
        self.per_form = self.form_with_tests + STAND_INS_PER_FORM * self.stand_in_cost

    def projected(self):
        return self.fixed + FORMS_PLANNED * self.per_form


def declared_forms(source):
    """Form plug-ins the tree declares (dolvan_add_form), built or not."""
    count = 0
    for folder, _, files in os.walk(os.path.join(source, "forms")):
        if "CMakeLists.txt" in files:
            with open(os.path.join(folder, "CMakeLists.txt")) as lists:
                count += len(re.findall(r"^\s*dolvan_add_form\(", lists.read(), re.M))
    return count


def form_test_names(build):
    """Tests that CTest runs from the form tests' folders."""
    names = set()
    for folder, _, files in os.walk(os.path.join(build, "tests", "forms")):
        if "CTestTestfile.cmake" in files:
            with open(os.path.join(folder, "CTestTestfile.cmake")) as tests:
                names |= set(re.findall(r"^add_test\(\[=\[(\S+?)\]=\]", tests.read(), re.M))
    return names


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


def minutes(cpu_seconds):
    return cpu_seconds / CI_CORES / 60


def report(source, build, work, modules, commit, jobs, how):
    own = how == "own"
    first_build = build if own else os.path.join(work, "first", "build")
    first_log = cache_variable(build, "DOLVAN_BUILD_COST_LOG") if own else os.path.join(work, "first.log")
    second_build = os.path.join(work, "second", "build")
    first_steps = read_steps(first_log, first_build)
    second_steps = read_steps(os.path.join(work, "second.log"), second_build)
    form_tests_run = form_test_names(build)
    all_forms = declared_forms(source)
    tests_per_form = max(len(form_tests_run) / max(all_forms, 1), 1.0)
    built_forms = linked(first_steps, "form plug-ins")
    built_form_tests = linked(first_steps, "form tests", "tst_")
    cold = Build(first_steps, built_forms, built_form_tests, tests_per_form)
    warm = Build(second_steps, built_forms, built_form_tests, tests_per_form)
    outside = outside_tests(source)
    outside_steps = target_steps(first_build, outside)
    outside_cold = total(s for s in first_steps if (s.folder, s.logged) in outside_steps)
    outside_unbuilt = sorted(set(outside) - {s.target for s in first_steps if s.kind == "link"})
    tests = linked(first_steps, "other tests", "tst_") | built_form_tests
    test_cost = (total(cold.parts["form tests"] + cold.parts["other tests"]) / max(len(tests), 1))

    print(f"Build cost of commit {commit[:12]}, in CPU seconds (user + system time of every")
    print("build step; wall-clock times on a shared machine are not used).")
    if own:
        print("Measured: the cold build is this checkout's own build (the whole tree, its ccache")
        print("empty for it); then the whole tree in a fresh clone with the cache that build filled.")
        print(f"(Wall clock {ninja_wall_seconds(build):.0f} s cold, "
              f"{open(os.path.join(work, 'second.wall')).read().strip()} s second clone, "
              f"{jobs} jobs for the second clone.)")
    else:
        print("Measured: a cold build (empty private ccache) of a sample of a fresh clone, then the")
        print("same sample in a second fresh clone with that cache. The sample is the whole tree")
        print(f"except the forms and form tests of modules other than: {modules}.")
        walls = {n: open(os.path.join(work, n + ".wall")).read().strip() for n in ("first", "second")}
        print(f"({jobs} jobs; wall clock {walls['first']} s cold, {walls['second']} s second clone.)")
    if own and os.path.exists(first_log + ".ccache"):
        hits, misses = ccache_outcomes(first_log + ".ccache")
        print(f"(ccache answered {hits} of the cold build's {hits + misses} compiles.)")
    print(machine_load())
    print()
    print(f"Cold build{'' if own else ' of the sample'}: {cold.cost:.1f} CPU-s ({by_kind(first_steps)})")
    for part in PARTS:
        steps = cold.parts[part]
        print(f"  {part:24} {total(steps):8.1f}  ({by_kind(steps) or 'nothing'})")
    print()
    print("Per kind (mean of the build):")
    print(f"  one form plug-in        {cold.form_cost:6.2f} CPU-s ({len(built_forms)} forms)")
    print(f"  one form test           {cold.form_test_cost:6.2f} CPU-s ({len(built_form_tests)} test "
          "executables of forms, with their support)")
    print(f"  one test executable     {test_cost:6.2f} CPU-s ({len(tests)} test executables)")
    print(f"  one stand-in            {cold.stand_in_cost:6.3f} CPU-s ({len(cold.stand_ins)} stand-ins;"
          " their one plug-in is in the framework part)")
    print()
    print("Targets:")
    print(f"  a stand-in              {cold.stand_in_cost:6.3f} CPU-s  (under {TARGETS['stand-in']:.0f})"
          f"  {verdict(cold.stand_in_cost < TARGETS['stand-in'])}")
    print(f"  a form with its tests   {cold.form_with_tests:6.2f} CPU-s  (under "
          f"{TARGETS['form with its tests']:.0f}; {tests_per_form:.2f} tests a form:"
          f" {len(form_tests_run)} form tests, {all_forms} forms)  "
          f"{verdict(cold.form_with_tests < TARGETS['form with its tests'])}")
    fraction = warm.cost / cold.cost if cold.cost else 0.0
    print(f"  a second clean clone    {warm.cost:6.1f} CPU-s = {fraction:.3f} of the cold build  (under "
          f"{TARGETS['second clone']:.2f})  {verdict(fraction < TARGETS['second clone'])}")
    print(f"    ({by_kind(second_steps)})")

    test_times = last_test_times(build)
    form_times = [t for n, t in test_times.items() if n in form_tests_run]
    fixed_test_time = sum(t for n, t in test_times.items() if n not in form_tests_run)
    form_test_time = sum(form_times) / len(form_times) if form_times else 0.0
    projected_tests = fixed_test_time + FORMS_PLANNED * tests_per_form * form_test_time
    test_minutes = projected_tests / CI_CORES / 60
    outside_test_time = sum(test_times.get(name, 0.0) for name in outside) / CI_CORES
    outside_minutes = minutes(outside_cold) + outside_test_time / 60
    # Where the cache does not hold the commit (a new machine) CI's build is
    # the cold build; right after a session that built the commit it is a
    # second clone. The build outside the checkout is cold either way.
    new_machine = minutes(cold.projected()) + test_minutes + outside_minutes
    after_session = minutes(warm.projected()) + test_minutes + outside_minutes
    ci_minutes = max(new_machine, after_session)
    print()
    print(f"Projection for {FORMS_PLANNED} form plug-ins, each with {tests_per_form:.2f} test executables"
          f" (as now) and {STAND_INS_PER_FORM} stand-ins, on {CI_CORES} cores:")
    print(f"  per form                {cold.per_form:8.1f} CPU-s cold, {warm.per_form:.1f} in a second clone")
    print(f"  cold build              {cold.projected():8.1f} CPU-s = {minutes(cold.projected()):.1f} min"
          f" ({cold.fixed:.1f} that does not grow with forms)")
    print(f"  second clone            {warm.projected():8.1f} CPU-s = {minutes(warm.projected()):.1f} min"
          f" ({warm.fixed:.1f} that does not grow with forms)")
    if test_times:
        print(f"  tests                   {projected_tests:8.1f} s = {test_minutes:.1f} min"
              f" ({len(test_times)} tests of the last run in the build folder: {fixed_test_time:.1f} s not of"
              f" forms, {form_test_time:.1f} s a form test over {len(form_times)};"
              f" wall clock, {CI_CORES} at a time)")
    else:
        print("  tests                   left out: no test run in the build folder")
    print(f"  outside the checkout    {outside_cold:8.1f} CPU-s = {minutes(outside_cold):.1f} min"
          f" cold, tests {outside_test_time:.1f} s ({len(outside)} tests of .ci/outside-tests"
          " and what they depend on; it does not grow with the forms)")
    if outside_unbuilt:
        print(f"    (the measured build did not build {', '.join(outside_unbuilt)}: the figure is low)")
    print(f"  CI on a new machine     {new_machine:8.1f} min  (cold build + tests + outside the checkout)")
    print(f"  CI after a session      {after_session:8.1f} min  (second clone + tests + outside the"
          " checkout)")
    print(f"  full CI                 {ci_minutes:8.1f} min  (the longer; under {TARGETS['CI']:.0f},"
          f" packages installed)  {verdict(ci_minutes < TARGETS['CI'])}")


def main(argv):
    if len(argv) == 4 and argv[1] == "sample":
        print(" ".join(f + "/all" for f in sample_folders(argv[2], argv[3])))
    elif len(argv) == 3 and argv[1] == "cold":
        log, reason = cold_build(argv[2])
        print(log or reason)
        sys.exit(0 if log else 1)
    elif len(argv) == 9 and argv[1] == "report":
        report(*argv[2:9])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
