#pragma once

#include <QObject>

#include <utility>

// Texts that follow the viewer's language. The application object hears of
// every change of the installed translations (QEvent::LanguageChange); this
// notifier turns that into one signal that menus, actions and labels connect
// to, since only widgets get the event of their own.
class LanguageNotifier : public QObject
{
    Q_OBJECT

public:
    static LanguageNotifier &instance();

signals:
    void languageChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LanguageNotifier();
};

// Runs `setTexts` now and again after every change of language, for as long
// as `context` lives. `setTexts` sets the texts through tr().
template<typename F>
void onLanguageChange(QObject *context, F setTexts)
{
    setTexts();
    QObject::connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, context, std::move(setTexts));
}
