// The message boxes as the user meets them: the real widget, Qt's buttons in Japanese.
#include "platform/ui/MsgBox.h"
#include "platform/ui/QtTranslation.h"
#include "support/TextLines.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

// The visible texts of a box's buttons, mnemonics taken out ("はい(&Y)" reads "はい(Y)").
QStringList buttonTexts(const QMessageBox& box)
{
    QStringList texts;
    for (QAbstractButton* b : box.buttons())
        texts << b->text().remove('&');
    return texts;
}

// What showAndPress saw in the box before answering it, written by its timer callback;
// defaultButton stays empty when the box has no default button, and each call overwrites both
// fields, so one Shown can serve several calls in turn.
struct Shown {
    QStringList buttons;
    QString defaultButton;
};

// Shows a real box and answers it with the button whose text starts with `press`.
int showAndPress(const QString& prompt, int flags, const QString& press, Shown& shown, const QString& screenshot = {})
{
    // A zero-delay single shot runs only once an event loop turns, which first happens inside
    // MsgBox's modal loop, so the callback finds the box as the active modal widget; capturing by
    // reference holds because MsgBox does not return until the box is closed.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown.buttons = buttonTexts(*box);
        shown.defaultButton = box->defaultButton() ? box->defaultButton()->text().remove('&') : QString();
        if (!screenshot.isEmpty()) {
            const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
            QDir().mkpath(folder);
            box->grab().save(folder + "/" + screenshot + ".png");
        }
        // The first button whose text starts with `press` is clicked; the raw text still has its
        // '&', so "いいえ" matches "いいえ(&N)" because the mnemonic comes last.
        for (QAbstractButton* b : box->buttons())
            if (b->text().startsWith(press)) {
                b->click();
                return;
            }
        // With no matching button the box is still closed, as Escape would close it, so the modal
        // loop ends and the test goes on.
        box->reject();
    });
    return MsgBox(prompt, flags);
}

class JapaneseButtons : public ::testing::Test {
protected:
    // installQtTranslation yields null when the Japanese Qt catalogue is not found, which the test
    // turns into a failure with a hint; TearDown removes and frees the translator and resets the
    // default locale so later tests see Qt's own texts.
    void SetUp() override { translator = installQtTranslation(); }
    void TearDown() override
    {
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QLocale::setDefault(QLocale::system());
    }
    QTranslator* translator = nullptr;
};

} // namespace

TEST_F(JapaneseButtons, YesNoOkAndCancelReadInJapaneseAndAnswerAsPressed)
{
    ASSERT_NE(translator, nullptr) << "qtbase_ja is not installed (Debian qt6-translations-l10n)";
    const QString question = "代替競馬または続行競馬がありますか？\r\n"
                             "「はい」　は今週のデータとします。\r\n"
                             "「いいえ」は翌週のデータとみなし、今週データは保存します。";
    Shown shown;
    // Answering "いいえ" must come back as vbNo, and the box is saved as msgbox-yes-no.png in a
    // screenshots folder beside the test executable.
    EXPECT_EQ(showAndPress(question, vbYesNo | vbExclamation, "いいえ", shown, "msgbox-yes-no"), vbNo);
    ASSERT_EQ(shown.buttons.size(), 2);
    EXPECT_TRUE(shown.buttons[0].startsWith("はい")) << qPrintable(shown.buttons.join('|'));
    EXPECT_TRUE(shown.buttons[1].startsWith("いいえ")) << qPrintable(shown.buttons.join('|'));

    EXPECT_EQ(showAndPress("削除しますか？", vbYesNo | vbDefaultButton2, "はい", shown), vbYes);
    // vbDefaultButton2 makes the second button, "いいえ", the one Enter would press.
    EXPECT_TRUE(shown.defaultButton.startsWith("いいえ")) << "the second button is the default";

    EXPECT_EQ(showAndPress("印刷しますか？", vbOKCancel, "キャンセル", shown), vbCancel);
    ASSERT_EQ(shown.buttons.size(), 2);
    // OK has no Japanese text, so it is compared whole rather than by prefix.
    EXPECT_EQ(shown.buttons[0], "OK");
    EXPECT_TRUE(shown.buttons[1].startsWith("キャンセル")) << qPrintable(shown.buttons.join('|'));

    EXPECT_EQ(showAndPress("データの更新を終了しました", vbOKOnly, "OK", shown), vbOK);
    EXPECT_EQ(shown.buttons, QStringList{"OK"});
}

// A message longer than a box is wide breaks its lines where a phrase ends, never inside a
// word, and shows every character of the prompt.
TEST(MessageBoxLines, ALongMessageBreaksOnlyWherePhrasesEnd)
{
    const QString prompts[] = {
        "データ更新を中止しました。取り込み済みのデータは失われていません。空きを作ってから、"
        "もう一度データ更新をすると同じデータから取り込み直します。",
        "データの更新は途中で終わりました。次のデータ更新で同じデータから取り込み直します。",
        "前回中断された保存データの変換を完了できませんでした。保存データは元の保存先で開けます。",
    };
    int n = 0;
    for (const QString& prompt : prompts) {
        SCOPED_TRACE(prompt.toStdString());
        QStringList lines;
        // Each prompt gets its own screenshot, msgbox-phrases-1 to msgbox-phrases-3.
        const QString shot = "msgbox-phrases-" + QString::number(++n);
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // qt_msgbox_label is the object name of the label that QMessageBox shows its text in.
            const auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            ASSERT_NE(label, nullptr);
            lines = laidOutLines(*label);
            const QString folder = QCoreApplication::applicationDirPath() + "/screenshots";
            QDir().mkpath(folder);
            box->grab().save(folder + "/" + shot + ".png");
            box->accept();
        });
        MsgBox(prompt);
        EXPECT_GT(lines.size(), 1);
        EXPECT_TRUE(breaksAtPhrases(lines)) << qPrintable(lines.join('|'));
        // Joining the laid-out lines back must give the prompt exactly: no character dropped,
        // doubled or added at a break.
        EXPECT_EQ(lines.join(""), prompt);
    }
}

// A message selected in its box and copied with Ctrl+C is the message itself, without the
// marks that lay its lines out.
TEST(MessageBoxLines, ACopiedMessageIsTheMessage)
{
    const QString prompt = "データの更新は途中で終わりました。次のデータ更新で同じデータから取り込み直します。";
    bool selectable = false;
    QString copied;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        selectable = label->textInteractionFlags() & Qt::TextSelectableByMouse;
        // Clearing first keeps an earlier clipboard text from passing as the copy.
        QGuiApplication::clipboard()->clear();
        label->setSelection(0, int(label->text().size()));   // as a drag over the whole text selects it
        QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier);
        QApplication::sendEvent(label, &press);
        // The key event is handled before the clipboard is read.
        QApplication::processEvents();
        copied = QGuiApplication::clipboard()->text();
        box->accept();
    });
    MsgBox(prompt);
    // A style whose label cannot be selected skips the test instead of failing it.
    if (!selectable)
        GTEST_SKIP() << "this style's message boxes let no text be selected";
    EXPECT_EQ(copied, prompt);
}
