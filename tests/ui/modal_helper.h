// Drives the modal windows a test opens: waits for the active modal widget of the expected type
// and hands it to the test's action, from inside the window's own event loop.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>

// Answers the watcher, so that a test that expected no box can stop it before its action could
// run against a later one.
template <typename Fenetre>
QPointer<QTimer> quandModal(std::function<void(Fenetre*)> action, int delai_max_ms = 5000) {
    auto* minuterie = new QTimer(qApp);
    minuterie->setInterval(10);
    QElapsedTimer chrono;
    chrono.start();
    QObject::connect(minuterie, &QTimer::timeout, minuterie,
                     [minuterie, action, chrono, delai_max_ms]() {
                         auto* fenetre = qobject_cast<Fenetre*>(QApplication::activeModalWidget());
                         if (fenetre != nullptr && fenetre->isVisible()) {
                             minuterie->stop();
                             minuterie->deleteLater();
                             action(fenetre);
                             return;
                         }
                         if (chrono.elapsed() > delai_max_ms) {
                             // Never leave a test hanging on a box nobody answers.
                             minuterie->stop();
                             minuterie->deleteLater();
                             if (QWidget* autre = QApplication::activeModalWidget()) autre->close();
                         }
                     });
    minuterie->start();
    return minuterie;
}

inline void arreter(QPointer<QTimer> minuterie) {
    if (minuterie) {
        minuterie->stop();
        minuterie->deleteLater();
    }
}

// The push button of a window whose text (without its mnemonic) is `texte`, or nullptr.
inline QPushButton* boutonTexte(QWidget* fenetre, const QString& texte) {
    for (QPushButton* b : fenetre->findChildren<QPushButton*>())
        if (b->text().remove(QLatin1Char('&')) == texte) return b;
    return nullptr;
}
