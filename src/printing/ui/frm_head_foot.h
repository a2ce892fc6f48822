#pragma once
// "Header & Footer Setup": the four header and four footer lines that every
// printout carries. The window starts from the lines saved in the main
// database; the arrays follow every keystroke; "&OK" asks whether to save
// them (main and print database), use them for this run only (print
// database), or go back to editing.
#include <QString>
#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace rz {

// The two databases the window reads and writes.
struct HeadFootDatabases {
    QString main;
    QString print;
    // The main database beside the program and the print database.
    static HeadFootDatabases Default();
};

class frmHeadFoot : public QWidget {
    Q_OBJECT
public:
    explicit frmHeadFoot(QWidget *parent = nullptr, HeadFootDatabases databases = HeadFootDatabases::Default());

    QLineEdit *headerEdit(int i) const { return sitxEdit1_[i]; }
    QLineEdit *footerEdit(int i) const { return sitxEdit2_[i]; }
    QPushButton *okButton() const { return cmdOk_; }
    bool isChanged() const { return changed_; }

    void cmdOk_Click();

    static constexpr const char *kCaption = "Header & Footer Setup";
    static constexpr const char *kSaveQuestion =
        "Changes have been made to the Header/Footer. Do you want to save them. ?";
    static constexpr const char *kSaveQuestionTitle = "Header/Footer Changes !";
    static constexpr const char *kNotSavedWarning =
        "WARNING CHANGES HAVE NOT BEEN SAVED BUT WILL STILL APPEAR ON PRINTOUTS UNTIL PROGRAMME IS EXITED ! ";
    static constexpr const char *kNotSavedWarningTitle = "WARNING CHANGES";
    static constexpr const char *kFailureTitle = "Header & Footer Not Saved";

private:
    void Form_Load();
    void sitxEdit1_Change();
    void sitxEdit2_Change();
    void showFailure(const QString &text);

    HeadFootDatabases databases_;
    std::array<QLineEdit *, 4> sitxEdit1_{};
    std::array<QLineEdit *, 4> sitxEdit2_{};
    std::array<QLabel *, 2> Label1_{};
    QPushButton *cmdOk_ = nullptr;
    bool changed_ = false;
    bool loading_ = false;
};

} // namespace rz
