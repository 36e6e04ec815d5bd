# Runs Qt's moc or uic through a cache kept beside ccache's, so that a second
# checkout of a commit already built on this machine takes the generated code
# from the cache instead of running the tool again (CMake's AUTOMOC and AUTOUIC
# run it in every new build folder). cmake/DolvanQtToolCache.cmake writes the
# launchers that the build uses as Qt5::moc and Qt5::uic when ccache is in use:
#
#   DolvanQtToolCache.py <tool> <checkout> <build folder> <cache folder> <tool's arguments...>
#
# (CCACHE_DIR, when set, names the cache folder instead, as it does for ccache.)
# What a call produces is keyed like ccache's direct mode: the tool, its
# options with the checkout's and the build folder's paths made relative, and
# then every file the tool read (moc names them in its dependency file, uic
# reads its one form): files under the checkout or the build folder by
# content, others (Qt's and the system's headers) by size and time. The
# results are the tool's own output files, stored with those two folders
# written as placeholders and written back with this checkout's folders, so
# what is built does not depend on whether the cache answered. Anything the
# cache cannot handle runs the tool as it is.
import hashlib
import marshal
import os
import sys


class Settings:
    """What the launcher named: the tool, its cache and the two folders."""
    tool = ""
    tool_name = ""
    cache = ""
    # (folder, placeholder), longest folder first: the build folder is
    # usually inside the checkout.
    folders = []


# Changed whenever what is stored changes, so old entries are not read. The
# entries are in marshal's format, which needs no module to import and reads
# in about a millisecond, and belongs to the interpreter's version.
LAYOUT = f"2 {sys.version_info[:2]}"


def relative(text):
    for folder, placeholder in Settings.folders:
        text = text.replace(folder, placeholder)
    return text


def absolute(text):
    for folder, placeholder in Settings.folders:
        text = text.replace(placeholder, folder)
    return text


def digest(*parts):
    hasher = hashlib.blake2b(digest_size=20)
    for part in parts:
        hasher.update(part if isinstance(part, bytes) else part.encode("utf-8", "surrogateescape"))
        hasher.update(b"\0")
    return hasher.hexdigest()


def option_value(arguments, option):
    """The value after <option>, or None."""
    for index, argument in enumerate(arguments[:-1]):
        if argument == option:
            return arguments[index + 1]
    return None


def outputs_of(arguments):
    """The files one call writes, or None when it is not a call worth caching."""
    output = option_value(arguments, "-o")
    if output is None:
        return None
    if Settings.tool_name == "uic":
        return [output]
    if "--output-dep-file" not in arguments:
        return None  # without its dependency file moc's reads are unknown
    return [output, option_value(arguments, "--dep-file-path") or output + ".d"]


def read_dependency_file(path):
    """The files a make-style dependency file names."""
    with open(path, encoding="utf-8", errors="surrogateescape") as file:
        text = file.read().replace("\\\n", " ")
    _, _, names = text.partition(": ")
    files, pending = [], ""
    for word in names.split():
        if word.endswith("\\"):  # an escaped space inside a name
            pending += word[:-1] + " "
            continue
        files.append(pending + word)
        pending = ""
    return files


def inputs_of(arguments, outputs):
    if Settings.tool_name == "uic":
        return [argument for argument in arguments if argument.endswith(".ui")]
    return read_dependency_file(outputs[1])


def fingerprint(path):
    """What identifies a file's content: the content itself for files of the
    checkout or the build, size and modification time for the others."""
    if relative(path) != path:
        with open(path, "rb") as file:
            return digest(file.read())
    status = os.stat(path)
    return f"{status.st_size}:{status.st_mtime_ns}"


def call_key(arguments):
    status = os.stat(Settings.tool)
    return digest(LAYOUT, Settings.tool, f"{status.st_size}:{status.st_mtime_ns}",
                  *(relative(argument) for argument in arguments))


def matches(entry):
    try:
        return all(fingerprint(absolute(path)) == value for path, value in entry["inputs"])
    except OSError:
        return False


def restore(entry, outputs):
    for path, text in zip(outputs, entry["outputs"]):
        with open(path, "w", encoding="utf-8", errors="surrogateescape") as file:
            file.write(absolute(text))
    sys.stderr.write(absolute(entry["messages"]))


def store(folder, outputs, messages, arguments):
    entry = {
        "inputs": [[relative(path), fingerprint(path)] for path in inputs_of(arguments, outputs)],
        "outputs": [],
        "messages": relative(messages),
    }
    for path in outputs:
        with open(path, encoding="utf-8", errors="surrogateescape") as file:
            entry["outputs"].append(relative(file.read()))
    os.makedirs(folder, exist_ok=True)
    name = os.path.join(folder, digest(*(value for pair in entry["inputs"] for value in pair)))
    temporary = f"{name}.{os.getpid()}.tmp"
    with open(temporary, "wb") as file:
        marshal.dump(entry, file)
    os.replace(temporary, name + ".entry")


def cached_entries(folder):
    try:
        names = [name for name in os.listdir(folder) if name.endswith(".entry")]
    except OSError:
        return
    for name in names:
        try:
            with open(os.path.join(folder, name), "rb") as file:
                yield marshal.load(file)
        except (OSError, ValueError, EOFError, TypeError):
            continue


def run_tool(arguments):
    """Runs the tool itself: its exit status and what it wrote to stderr.
    (posix_spawn rather than subprocess, whose import alone costs more than a
    cache hit.)"""
    reader, writer = os.pipe()
    pid = os.posix_spawn(Settings.tool, [Settings.tool, *arguments], os.environ,
                         file_actions=[(os.POSIX_SPAWN_DUP2, writer, 2)])
    os.close(writer)
    with os.fdopen(reader, "rb") as pipe:
        messages = pipe.read().decode("utf-8", "surrogateescape")
    _, status = os.waitpid(pid, 0)
    sys.stderr.write(messages)
    return os.waitstatus_to_exitcode(status), messages


def configure(tool, checkout, build, cache):
    Settings.tool = tool
    Settings.tool_name = os.path.basename(tool)
    Settings.cache = os.environ.get("CCACHE_DIR") or cache
    Settings.folders = sorted([(build.rstrip("/") + "/", "%BUILD%/"),
                               (checkout.rstrip("/") + "/", "%SOURCE%/")],
                              key=lambda folder: -len(folder[0]))


def main(arguments):
    outputs = outputs_of(arguments)
    if outputs is None:
        os.execv(Settings.tool, [Settings.tool, *arguments])
    try:
        folder = os.path.join(Settings.cache, "dolvan-qt-tools", Settings.tool_name,
                              call_key(arguments))
        for entry in cached_entries(folder):
            if matches(entry):
                restore(entry, outputs)
                return 0
    except OSError:
        folder = None
    status, messages = run_tool(arguments)
    if status == 0 and folder:
        try:
            store(folder, outputs, messages, arguments)
        except OSError:
            pass  # a cache that cannot be written only costs the next build time
    return status


if __name__ == "__main__":
    configure(*sys.argv[1:5])
    sys.exit(main(sys.argv[5:]))
