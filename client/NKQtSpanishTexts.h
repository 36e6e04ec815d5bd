#ifndef NKQTSPANISHTEXTS_H
#define NKQTSPANISHTEXTS_H

#include <QTranslator>

class QCoreApplication;

// Qt's own texts in Spanish, as the rest of the client speaks: the buttons
// of message boxes and dialogs ("Aceptar", "Cancelar", "Sí"...), the edit
// menus of text fields. Qt's Spanish catalogue is used where the system has
// it installed; where it has not, the standard buttons and the edit menu are
// still answered from this class's own short list, so that no confirmation
// asks "OK" or "Cancel".
class NKQtSpanishTexts : public QTranslator
{
    Q_OBJECT

public:
    explicit NKQtSpanishTexts(QObject* parent = nullptr);

    // Loads Qt's catalogue when it is there and installs the texts in the
    // application, which keeps them.
    static void install(QCoreApplication* application);

    bool isEmpty() const override;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
};

#endif // NKQTSPANISHTEXTS_H
