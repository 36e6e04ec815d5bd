/*
 * Writes each redacted document it is given to its own file in a folder only the owner can enter.
 * Recording is an aid: failures are logged as warnings and never reported to the caller.
 */
#include "NKDocumentRecorder.h"

#include "NKServerLog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

NKDocumentRecorder::NKDocumentRecorder(const QString& folder)
    : m_folder(folder)
{
    if (!isEnabled())
        return;
    if (!QDir().mkpath(m_folder)
        || !QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        qCWarning(lcServer) << "cannot create the folder of recorded documents" << m_folder;
}

void NKDocumentRecorder::record(int connection, const QString& root, const QString& redactedDocument)
{
    if (!isEnabled())
        return;
    QString name = root;
    // The root comes from the document, so separators and dots are dropped before it enters a
    // path.
    name.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
    // Connection 7, sequence 12 and root "Delete-Records" give "0007-000012-DeleteRecords.xml", so
    // names sort by connection, then by order.
    const QString path = QDir(m_folder).filePath(QStringLiteral("%1-%2-%3.xml")
                                                     .arg(connection, 4, 10, QLatin1Char('0'))
                                                     .arg(++m_sequence, 6, 10, QLatin1Char('0'))
                                                     .arg(name.isEmpty() ? QStringLiteral("Invalid") : name));
    QFile file(path);
    // Permissions are narrowed before the content is written.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        || file.write(redactedDocument.toUtf8()) < 0)
        qCWarning(lcServer) << "cannot record a document in" << path;
}
