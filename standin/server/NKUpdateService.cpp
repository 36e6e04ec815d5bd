/*
 * Compares the files below one folder with the digests a client lists and builds the replies that
 * bring it up to date. The answer method indexes the client's list by file name, walks and sorts
 * the folder, and turns each file it keeps into one reply, with a closing reply that counts the
 * files whose contents travel. Nothing is cached between calls: each request reads and hashes the
 * files again.
 */
#include "NKUpdateService.h"

#include "NKReplyWriter.h"
#include "NKXmlElement.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("NKUpdateService", text);
}

// Empty contents occur both for a refused file and for one the client already holds; Status tells
// the two apart.
QByteArray fileReply(bool status, const QString& name, const QString& sha1, const QString& message,
                  const QString& relativePath, const QString& contents)
{
    NKReplyWriter reply(QStringLiteral("UpdateFile"));
    reply.add(QStringLiteral("Status"), status ? QStringLiteral("1") : QStringLiteral("0"));
    reply.add(QStringLiteral("Name"), name);
    reply.add(QStringLiteral("Sha1"), sha1);
    reply.add(QStringLiteral("Message"), message);
    reply.add(QStringLiteral("RelativePath"), relativePath);
    reply.add(QStringLiteral("Contents"), contents);
    return reply.finish();
}

} // namespace

NKUpdateService::NKUpdateService(const QString& folder, qint64 maxFileSize)
    : m_folder(folder)
    , m_maxFileSize(maxFileSize)
{
}

QByteArrayList NKUpdateService::answer(const NKXmlElement& request) const
{
    // Keyed by the bare name, without folder; if the request repeats a name, its last digest wins.
    QHash<QString, QString> held;
    for (const NKXmlElement* file : request.childrenNamed(QStringLiteral("File")))
        held.insert(file->childText(QStringLiteral("Name")), file->childText(QStringLiteral("Sha1")).trimmed());

    QByteArrayList replies;
    int sent = 0;
    const QDir root(m_folder);
    // An empty path must be ruled out first, because QDir takes it as the current directory and
    // the working directory would be walked.
    if (!m_folder.isEmpty() && root.exists()) {
        QStringList paths;
        QDirIterator files(m_folder, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (files.hasNext())
            paths.append(files.next());
        // The iterator promises no order; sorting makes the replies come in the same order each
        // time.
        paths.sort();
        for (const QString& path : qAsConst(paths)) {
            // Whole path components are compared, case-sensitively: "a/Downloads/b.txt" is
            // skipped, "MyDownloads/b.txt" is kept.
            const QString relative = root.relativeFilePath(path);
            if (relative.split(QLatin1Char('/')).contains(QStringLiteral("Downloads")))
                continue;
            const QFileInfo info(path);
            // "bin/es/app.dll" gives "bin/es"; a file directly in the root gives ".".
            const QString folder = relative.contains(QLatin1Char('/')) ? relative.section(QLatin1Char('/'), 0, -2)
                                                                       : QStringLiteral(".");
            QFile file(path);
            // The size is tested before opening, so a file over the limit is never read into
            // memory. One refused file does not stop the walk.
            if (info.size() > m_maxFileSize || !file.open(QIODevice::ReadOnly)) {
                replies.append(fileReply(false, info.fileName(), QString(),
                                         tr("No se puede enviar el archivo '%1'").arg(info.fileName()), folder, QString()));
                continue;
            }
            const QByteArray contents = file.readAll();
            // The digest is the Base64 of the 20 raw bytes (28 characters), not hexadecimal; the
            // client's must have the same form, as they are compared as text.
            const QString sha1 = QString::fromLatin1(QCryptographicHash::hash(contents, QCryptographicHash::Sha1).toBase64());
            const bool current = held.value(info.fileName()) == sha1;
            replies.append(fileReply(true, info.fileName(), sha1,
                                     current ? tr("El archivo '%1' está al día").arg(info.fileName())
                                             : tr("Nueva versión de '%1'").arg(info.fileName()),
                                     folder, current ? QString() : QString::fromLatin1(contents.toBase64())));
            sent += current ? 0 : 1;
        }
    }
    // Added even when the folder is missing or empty, so the list of replies is never empty.
    NKReplyWriter end(QStringLiteral("UpdateEnd"));
    end.add(QStringLiteral("Status"), QStringLiteral("1"));
    end.add(QStringLiteral("Message"), sent == 0 ? tr("No hay actualizaciones") : tr("%1 archivos actualizados").arg(sent));
    replies.append(end.finish());
    return replies;
}
