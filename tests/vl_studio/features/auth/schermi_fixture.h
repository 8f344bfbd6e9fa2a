#pragma once
// The sign-in tests' window, with its texts, icons and overlay host, for the screens and
// dialogs that come before and after the sign-in screen: the screen is put in place of the
// sign-in screen.

#include "tests/vl_studio/features/auth/login_fixture.h"

#include <QApplication>
#include <QLayout>

namespace veltest {

class SchermiTest : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        apri();
        m_finestra = screen->parentWidget();
        delete screen;
    }

    template<typename W>
    W* mostra(W* widget)
    {
        m_finestra->layout()->addWidget(widget);
        widget->show();
        QApplication::processEvents();
        return widget;
    }

    QWidget* finestra() const { return m_finestra; }

private:
    QPointer<QWidget> m_finestra;
};

} // namespace veltest
