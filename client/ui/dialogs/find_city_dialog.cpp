// "Stadt finden": centres the map on the first city whose name begins with the typed text.
#include "find_city_dialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane {
namespace {

// The longest text the search field accepts.
constexpr int kFindTextLength = 16;

// Only objects of kind City can match. Their record name is converted from Windows-1252 before the
// case-insensitive prefix test.
bool Matches(const GameObject& o, const QString& text) {
    if (o.Kind() != ObjectKind::City)
        return false;
    const QString name = RecordText(static_cast<const City&>(o).Name());
    return name.startsWith(text, Qt::CaseInsensitive);
}

} // namespace

// When afterId is not in the list, `after` is null, the first loop is skipped and the whole list
// is searched from the head. Example: cities 1 "Bern" and 2 "Berlin" with text "Ber" and afterId
// 2: the first loop finds nothing behind 2, and the second finds 1.
std::uint16_t FindCity(const ObjectList& objects, const QString& text, std::uint16_t afterId) {
    if (text.isEmpty())
        return 0;
    const GameObject* after = afterId ? objects.FindById(afterId) : nullptr;
    if (after)
        for (const GameObject* o = after->Next(); o; o = o->Next())
            if (Matches(*o, text))
                return o->id;
    for (const GameObject* o = objects.First(); o; o = o->Next()) {
        if (Matches(*o, text))
            return o->id;
        // The second pass stops after testing `after` itself, so every object is visited at most
        // once.
        if (o == after)
            break;
    }
    return 0;
}

void RunFindCityDialog(DialogEnv& env) {
    QDialog dialog(env.parent);
    dialog.setObjectName(QStringLiteral("FindCity"));
    dialog.setWindowTitle(QStringLiteral("Stadt finden"));
    auto* layout = new QHBoxLayout(&dialog);
    auto* left = new QVBoxLayout;
    auto* prompt = new QLabel(QStringLiteral("Finden und zentrieren über:"), &dialog);
    auto* field = new QLineEdit(&dialog);
    field->setObjectName(QStringLiteral("text"));
    field->setMaxLength(kFindTextLength);
    field->setMinimumWidth(180);
    prompt->setBuddy(field);
    left->addWidget(prompt);
    left->addWidget(field);
    left->addStretch();
    auto* right = new QVBoxLayout;
    auto* find = new QPushButton(QStringLiteral("&Finden"), &dialog);
    find->setObjectName(QStringLiteral("find"));
    find->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("&Schließen"), &dialog);
    close->setObjectName(QStringLiteral("close"));
    right->addWidget(find);
    right->addWidget(close);
    right->addStretch();
    layout->addLayout(left, 1);
    layout->addLayout(right);

    // The last centred city. Find continues behind it, while typing always searches from the head
    // because textChanged passes no afterId.
    std::uint16_t remembered = 0;
    auto centre = [&](std::uint16_t id) {
        const GameObject* city = id ? env.Doc().objects.FindById(id) : nullptr;
        // Both an empty text and a text with no match give 0, which leaves the map and the
        // remembered city as they were.
        if (!city)
            return;
        remembered = id;
        // The found id is also kept as the dialog's dynamic property "found".
        dialog.setProperty("found", id);
        env.CentreOn(city->x, city->y);
    };
    QObject::connect(field, &QLineEdit::textChanged, &dialog,
                     [&](const QString& text) { centre(FindCity(env.Doc().objects, text)); });
    QObject::connect(find, &QPushButton::clicked, &dialog,
                     [&] { centre(FindCity(env.Doc().objects, field->text(), remembered)); });
    QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
    // The found city is centred on the map: the dialog waits in the map's top-left corner, clear of it.
    if (const QRect map = env.MapOnScreen(); !map.isEmpty()) {
        dialog.adjustSize();
        // adjustSize first gives the dialog its final size, and the dialog is then placed 24 px in
        // from the map's top-left corner.
        dialog.move(map.topLeft() + QPoint(24, 24));
    }
    dialog.exec();
}

} // namespace corvane
