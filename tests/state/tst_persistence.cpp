/*
 * Checks what survives when one CartState ends and another is built on the same stored data. Raw
 * JSON or a raw settings file is planted first, and the state built on it shows what loading
 * keeps, drops, caps or discards. Loading also writes: the cleaned list replaces the stored one.
 * Memory stores serve the rules of the cart format, while settings files in temporary folders
 * serve the full round trip, a path that cannot be written and values of the wrong type.
 */
#include "CartState.h"
#include "ProductsData.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Pastes the parts together without escaping, so a name or size containing a quote would break the
// JSON. `quantity` is text so that rows can hold what an int could not, such as 1e300 or a quoted
// "2". The member order equals the one CartState writes, which normalisedListIsStored relies on.
QByteArray entry(const char* name, const char* size, const char* quantity)
{
    return QByteArray("{\"productName\":\"") + name + "\",\"selectedSize\":\"" + size + "\",\"quantity\":" +
           quantity + "}";
}

} // namespace

class PersistenceTest : public QObject {
    Q_OBJECT

private slots:
    void load_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QStringList>("loaded"); // "name/size/quantity"
        // A well-formed entry is judged by itself: the product missing from the catalogue goes and
        // its neighbour stays.
        QTest::newRow("unknown name dropped")
            << "[" + entry("KESTVANE KNIT SKULLCAP", "M", "2") + "," + entry("RETIRED PARKA", "M", "1") + "]"
            << QStringList{"KESTVANE KNIT SKULLCAP/M/2"};
        QTest::newRow("members in any order")
            << QByteArray(R"([{"quantity":3,"selectedSize":"S","productName":"KESTVANE JACQUARD CREW SOCKS"}])")
            << QStringList{"KESTVANE JACQUARD CREW SOCKS/S/3"};
        // Loading does not merge lines of equal name and size; that happens when a product is
        // saved.
        QTest::newRow("duplicates stay separate")
            << "[" + entry("KESTVANE KNIT SKULLCAP", "M", "1") + "," + entry("KESTVANE KNIT SKULLCAP", "M", "4") + "]"
            << QStringList{"KESTVANE KNIT SKULLCAP/M/1", "KESTVANE KNIT SKULLCAP/M/4"};
        // The lookup respects letter case, so this spelling is an unknown product and is dropped
        // like one.
        QTest::newRow("exact name only") << "[" + entry("Tactical Crossbody Bag", "M", "1") + "]" << QStringList{};
        QTest::newRow("quantity below 1 dropped")
            << "[" + entry("KESTVANE KNIT SKULLCAP", "M", "0") + "," + entry("ARCHITECTURAL 6-PANEL CAP", "L", "-3") +
                   "," + entry("ARCHITECTURAL 6-PANEL CAP", "M", "1") + "]"
            << QStringList{"ARCHITECTURAL 6-PANEL CAP/M/1"};
        // The first number is the largest qint64 and 1e300 lies far beyond it. Both are whole
        // numbers, so they are readable and come down to kMaxQuantity instead of discarding the
        // list.
        QTest::newRow("huge quantity capped")
            << "[" + entry("KESTVANE KNIT SKULLCAP", "M", "9223372036854775807") + "," +
                   entry("ARCHITECTURAL 6-PANEL CAP", "M", "1e300") + "]"
            << QStringList{"KESTVANE KNIT SKULLCAP/M/" + QString::number(CartState::kMaxQuantity),
                           "ARCHITECTURAL 6-PANEL CAP/M/" + QString::number(CartState::kMaxQuantity)};
        // Unreadable values discard the whole list.
        QTest::newRow("missing quantity")
            << "[" + entry("KESTVANE KNIT SKULLCAP", "M", "2") +
                   R"(,{"productName":"ARCHITECTURAL 6-PANEL CAP","selectedSize":"M"}])"
            << QStringList{};
        // Text is not converted: "2" in quotes does not count as the number 2.
        QTest::newRow("quantity as text") << "[" + entry("KESTVANE KNIT SKULLCAP", "M", "\"2\"") + "]" << QStringList{};
        // 1.5 is neither rounded nor cut to 1; it makes the list unreadable.
        QTest::newRow("fractional quantity") << "[" + entry("KESTVANE KNIT SKULLCAP", "M", "1.5") + "]" << QStringList{};
        QTest::newRow("name not a string")
            << QByteArray(R"([{"productName":7,"selectedSize":"M","quantity":1}])") << QStringList{};
        QTest::newRow("element not an object") << QByteArray("[1]") << QStringList{};
        QTest::newRow("object, not array") << entry("KESTVANE KNIT SKULLCAP", "M", "1") << QStringList{};
        QTest::newRow("not JSON") << QByteArray("\xff\xfe garbage") << QStringList{};
        // Zero bytes are not valid JSON, yet the outcome is an empty cart like that of "[]".
        QTest::newRow("empty") << QByteArray() << QStringList{};
    }
    void load()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QStringList, loaded);
        MemoryPreferencesStore store;
        // Must come before the state is built, since the list is read during construction.
        store.setData(CartState::kCartItemsKey, stored);
        CartState state(store, {});
        QStringList actual;
        for (const CartItem& item : state.cartItems())
            actual << item.product().name() + "/" + item.selectedSize + "/" + QString::number(item.quantity);
        QCOMPARE(actual, loaded);

        // The normalised list is written straight back, and reads back the same.
        CartState again(store, {});
        // Compares the number of lines, which would differ if writing the list back had lost or
        // added one.
        QCOMPARE(again.cartItems().size(), state.cartItems().size());
    }

    void normalisedListIsStored()
    {
        MemoryPreferencesStore store;
        store.setData(CartState::kCartItemsKey,
                      "[" + entry("KESTVANE KNIT SKULLCAP", "M", "2") + "," + entry("RETIRED PARKA", "M", "1") + "]");
        // Building the state is enough to replace the stored text; no cart method is called before
        // the comparison.
        CartState state(store, {});
        QCOMPARE(store.value(CartState::kCartItemsKey).toByteArray(),
                 "[" + entry("KESTVANE KNIT SKULLCAP", "M", "2") + "]");
    }

    void laterSaveMergesIntoFirstDuplicate()
    {
        MemoryPreferencesStore store;
        store.setData(CartState::kCartItemsKey,
                      "[" + entry("KESTVANE KNIT SKULLCAP", "M", "1") + "," + entry("KESTVANE KNIT SKULLCAP", "M", "4") + "]");
        CartState state(store, {});
        // Saved without a size, so M is used and both lines match. The first takes the new piece,
        // 1 + 1 = 2, and the second keeps its 4.
        state.addToWaitlist(state.cartItems()[0].product());
        QCOMPARE(state.cartItems()[0].quantity, 2);
        QCOMPARE(state.cartItems()[1].quantity, 4);
    }

    void textIsEscaped()
    {
        // Sizes are free text: quotes, backslashes and non-ASCII letters survive the round trip.
        MemoryPreferencesStore store;
        const QString size = QStringLiteral("XL \"tall\" \\ größe");
        {
            // The inner scope ends this state before the next one is built, so the size can reach
            // `restored` through the store alone.
            CartState state(store, {});
            state.addToWaitlist(*ProductsData::productNamed(QStringLiteral("KESTVANE KNIT SKULLCAP")), size);
        }
        CartState restored(store, {});
        QCOMPARE(restored.cartItems().size(), 1);
        QCOMPARE(restored.cartItems()[0].selectedSize, size);
    }

    // Two stores on one settings file: what a fresh process would read.
    void settingsFileRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kestvane.conf"));
        {
            // Store and state are both destroyed at the end of this scope, so whatever was set
            // must be in the file by the time the path is opened again.
            SettingsPreferencesStore store(path);
            CartState state(store, {});
            state.setDarkMode(false);
            state.setCompletedOnboarding(true);
            // The comma matters: in an INI settings file an unquoted comma separates list items,
            // and the name would come back as a list.
            state.setUserName(QStringLiteral("Ada, Countess"));
            state.addToWaitlist(*ProductsData::productNamed(QStringLiteral("KESTVANE KNIT SKULLCAP")), QStringLiteral("L"));
        }
        SettingsPreferencesStore store(path);
        CartState state(store, {});
        QVERIFY(!state.isDarkMode());
        QVERIFY(state.hasCompletedOnboarding());
        // Not set in the first session, so the default of false must come back unchanged.
        QVERIFY(!state.isAuthenticated());
        QCOMPARE(state.userName(), QStringLiteral("Ada, Countess"));
        QCOMPARE(state.cartItems().size(), 1);
        QCOMPARE(state.cartItems()[0].selectedSize, QStringLiteral("L"));
    }

    void unwritableStoreKeepsWorking()
    {
        // The folder cannot be created (its parent is a file), whoever runs the test.
        QTemporaryDir dir;
        // Permission bits would not stop a root user, but no user can create a folder beneath a
        // regular file.
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        SettingsPreferencesStore store(dir.filePath(QStringLiteral("blocker/sub/Kestvane.conf")));
        CartState state(store, {});
        state.addToWaitlist(*ProductsData::productNamed(QStringLiteral("KESTVANE KNIT SKULLCAP")));
        state.setDarkMode(false);
        // The values live in the state itself, so a failed write costs their persistence but not
        // the running session.
        QCOMPARE(state.cartCount(), 1);
        QVERIFY(!state.isDarkMode());
    }

    void unreadableValueTypes()
    {
        // A hand-edited file: a list where a string belongs, text where the data belongs.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kestvane.conf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Dark mode is true when nothing is stored, so reading false shows that "banana" was not
        // taken for a missing value. The cart text has neither size nor quantity and cannot form a
        // complete entry. The email line just has to be survived; its value is not checked.
        file.write("[General]\nkestvane.isDarkMode=banana\nkestvane.userEmail=@Variant(garbage)\n"
                   "kestvane.cartItems=[{\"productName\":\"KESTVANE KNIT SKULLCAP\"}]\n");
        // Closing flushes the text to disk before the store opens the same path.
        file.close();
        SettingsPreferencesStore store(path);
        CartState state(store, {});
        QVERIFY(!state.isDarkMode()); // a value is stored, and it does not read as true
        QVERIFY(state.cartItems().isEmpty());
    }
};

QTEST_GUILESS_MAIN(PersistenceTest)
#include "tst_persistence.moc"
