#pragma once
// The live hint under a password field: what the password still lacks, or a check mark and
// "strong" once it meets the rule. Follows every change of the field.

#include <QWidget>

class QLabel;
class QLineEdit;

namespace vl::auth {

class VelRigaPassword : public QWidget {
    Q_OBJECT
public:
    explicit VelRigaPassword(QLineEdit* field, QWidget* parent = nullptr);

    // The hint, keyed "riga_password".
    QLabel* testo() const { return m_testo; }
    bool spunta() const;

private:
    void refresh();

    QLineEdit* m_field;
    QLabel* m_spunta;
    QLabel* m_testo;
};

} // namespace vl::auth
