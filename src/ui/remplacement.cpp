/*
 * Asks before a save replaces an existing file, and adds ".mid" to a name that lacks it. The
 * question is put only when the path is a regular file; anything else answers true without asking.
 */
#include "ui/remplacement.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace quarnel::ui {

bool Confirmer_Remplacement(QWidget* parent, const QString& chemin) {
    // A folder of that name cannot be replaced: the write fails and says so.
    if (!QFileInfo(chemin).isFile()) return true;
    QMessageBox boite(QMessageBox::Warning, QStringLiteral("Confirmer l'enregistrement"),
                      QStringLiteral("%1 existe déjà.\nVoulez-vous le remplacer ?")
                          .arg(QDir::toNativeSeparators(chemin)),
                      QMessageBox::Yes | QMessageBox::No, parent);
    boite.setObjectName(QStringLiteral("Confirmer_Remplacement"));
    // The standard Yes and No buttons get French labels, and No is the default, so pressing Enter
    // keeps the existing file.
    boite.button(QMessageBox::Yes)->setText(QStringLiteral("Oui"));
    boite.button(QMessageBox::No)->setText(QStringLiteral("Non"));
    boite.setDefaultButton(QMessageBox::No);
    // Any ending other than a click on Yes, including the No default, keeps the file.
    return boite.exec() == QMessageBox::Yes;
}

QString Avec_Extension_Mid(const QString& chemin) {
    // The check ignores case: "song.MID" stays as typed, while "song" becomes "song.mid".
    return chemin.endsWith(QStringLiteral(".mid"), Qt::CaseInsensitive)
               ? chemin
               : chemin + QStringLiteral(".mid");
}

} // namespace quarnel::ui
