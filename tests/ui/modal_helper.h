// Drives the modal windows a test opens: waits for the active modal widget of the expected type
// and hands it to the test's action, from inside the window's own event loop. A box that is not
// answered as the test expects fails the test at once and is closed, so that no test hangs until
// the ctest timeout.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace modal_detail {

// "QMessageBox "Sans titre"": enough for a failure message to say which window it was.
inline QString nom(const QWidget* w) {
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle());
}

// Closes a window the test could not answer, so that the event loop running it returns.
inline void fermer(QWidget* w) {
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    if (w->isVisible()) w->hide();
}

inline void echec(const QString& message) {
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
}

// After the test's action a box must be gone; one still open after `delai_ms` fails the test.
inline void surveillerFermeture(QPointer<QWidget> fenetre, int delai_ms) {
    if (fenetre.isNull() || !fenetre->isVisible()) return;
    QTimer::singleShot(delai_ms, qApp, [fenetre]() {
        if (fenetre.isNull() || !fenetre->isVisible()) return;
        echec(QStringLiteral("%1 is still open after the test answered it").arg(nom(fenetre)));
        fermer(fenetre);
    });
}

} // namespace modal_detail

// Answers the watcher, so that a test that expected no box can stop it before its action could
// run against a later one. When another modal window holds the screen past `delai_max_ms`, the
// test fails and that window is closed.
template <typename Fenetre>
QPointer<QTimer> quandModal(std::function<void(Fenetre*)> action, int delai_max_ms = 5000) {
    auto* minuterie = new QTimer(qApp);
    minuterie->setInterval(10);
    QElapsedTimer chrono;
    chrono.start();
    QObject::connect(
        minuterie, &QTimer::timeout, minuterie, [minuterie, action, chrono, delai_max_ms]() {
            auto* fenetre = qobject_cast<Fenetre*>(QApplication::activeModalWidget());
            if (fenetre != nullptr && fenetre->isVisible()) {
                minuterie->stop();
                minuterie->deleteLater();
                const QPointer<QWidget> suivie(fenetre);
                action(fenetre);
                modal_detail::surveillerFermeture(suivie, 3000);
                return;
            }
            if (chrono.elapsed() > delai_max_ms) {
                minuterie->stop();
                minuterie->deleteLater();
                if (QWidget* autre = QApplication::activeModalWidget()) {
                    modal_detail::echec(
                        QStringLiteral("expected a %1, but %2 is open")
                            .arg(QString::fromLatin1(Fenetre::staticMetaObject.className()),
                                 modal_detail::nom(autre)));
                    modal_detail::fermer(autre);
                }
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

// Opens a box with `ouvrir`, which returns once the box is closed, and makes `geste` on it. Gives
// back what went wrong ("" when the box showed and the gesture closed it); a box left open is
// closed at once, so that the test goes on.
template <typename Fenetre>
QString fermeSur(const std::function<void()>& ouvrir, std::function<void(Fenetre*)> geste) {
    bool vue = false;
    QString probleme;
    const QPointer<QTimer> veille = quandModal<Fenetre>([&](Fenetre* f) {
        vue = true;
        geste(f);
        if (f->isVisible()) {
            probleme = QStringLiteral("%1 stayed open").arg(modal_detail::nom(f));
            modal_detail::fermer(f);
        }
    });
    ouvrir();
    arreter(veille);
    if (!vue)
        probleme = QStringLiteral("no %1 showed")
                       .arg(QString::fromLatin1(Fenetre::staticMetaObject.className()));
    return probleme;
}

// The same, pressing the button whose text is `bouton`.
template <typename Fenetre>
QString fermeSurBouton(const std::function<void()>& ouvrir, const QString& bouton) {
    QString absent;
    QString probleme = fermeSur<Fenetre>(ouvrir, [&](Fenetre* f) {
        if (QPushButton* b = boutonTexte(f, bouton))
            QTest::mouseClick(b, Qt::LeftButton);
        else
            absent = QStringLiteral("no button \"%1\"").arg(bouton);
    });
    return absent.isEmpty() ? probleme : absent;
}

// Runs `geste` and names the first modal window it opened, posted events included ("" when
// none); that window is closed as soon as it shows.
inline QString modaleOuverte(const std::function<void()>& geste) {
    class Guet : public QObject {
      public:
        QString premiere;
        bool eventFilter(QObject* o, QEvent* e) override {
            auto* w = qobject_cast<QWidget*>(o);
            if (e->type() == QEvent::Show && w != nullptr && w->isWindow() && w->isModal()) {
                if (premiere.isEmpty()) premiere = modal_detail::nom(w);
                const QPointer<QWidget> suivie(w);
                QTimer::singleShot(0, qApp, [suivie]() {
                    if (suivie) modal_detail::fermer(suivie);
                });
            }
            return false;
        }
    } guet;
    qApp->installEventFilter(&guet);
    geste();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&guet);
    return guet.premiere;
}
