/*
 * Checks how names of relatives are looked up and how a family record is turned into parents,
 * partners and children. RelativeNames is built on the document's sources and gives an entry for a
 * cross-reference, or none. parentsIn and membersOf take it together with the line of the family
 * record and make their labels from its entries. The three tests share the persons in kPersons and
 * add their own last records, so an expected label can be traced back to a NAME line there.
 */
#include "KvrTest.h"
#include "PersonLines.h"

#include "views/PersonRelatives.h"

namespace {

/// Relatives for the families below: @I2@ with two names, @I3@ with a bare NAME line only,
/// @I4@ named, @I5@ with a wrapped name, @I6@ with a mistyped level, @I9@ last without a trailer
/// and without a name.
const char* const kPersons = "0 @I1@ INDI|1 NAME Shown /One/|0 @I2@ INDI|1 SEX M|"
                             "1 NAME Given /Surname/ Jr.|1 NAME Other /Name/|0 @I3@ INDI|"
                             "1 NAME|0 @I4@ INDI|1 name Low /Case/|0 @I5@ INDI|"
                             "1 NAME Karl|Friedrich /Meier/|0 @I6@ INDI|1 SEX M|"
                             "l NAME Otto /Fremd/|";

// Looks the family up by its record text without the level, so the tests need not count the lines
// in kPersons.
qint64 familyLine(const kvr::Document& document) {
    return kvr::PersonSources::recordLine(document.lineIndex(kvr::RecordType::FAM), u"@F1@ FAM");
}

} // namespace

class PersonRelativesTest : public QObject {
    Q_OBJECT
private slots:
    // An entry is the reference in brackets, a blank and the name value with its slashes. @I9@ has
    // a NAME at level 2 only, which does not count as its name, and the lines end right after it.
    void entryFor_data() {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("found");
        QTest::newRow("first name line, slashes kept") << "@I2@"
                                                       << "(@I2@) Given /Surname/ Jr." << true;
        QTest::newRow("name tag case ignored") << "@I4@"
                                               << "(@I4@) Low /Case/" << true;
        // The record exists, but a NAME line without a value gives no entry, just as a missing
        // person gives none.
        QTest::newRow("bare NAME line") << "@I3@" << QString() << false;
        QTest::newRow("missing person") << "@I7@" << QString() << false;
        QTest::newRow("no name before the end of the lines") << "@I9@" << QString() << false;
        QTest::newRow("no cross-reference") << QString() << QString() << false;
        QTest::newRow("a wrapped name joins its line") << "@I5@"
                                                       << "(@I5@) Karl Friedrich /Meier/" << true;
        QTest::newRow("a mistyped level") << "@I6@"
                                          << "(@I6@) Otto /Fremd/" << true;
    }
    void entryFor() {
        QFETCH(QString, pointer);
        QFETCH(QString, expected);
        QFETCH(bool, found);
        const auto document = kvr::test::indexedDocument(QString::fromUtf8(kPersons) +
                                                         "0 @I9@ INDI|1 SEX F|2 NAME Deep");
        const kvr::PersonSources sources = kvr::personSourcesOf(*document);
        kvr::RelativeNames names(sources);
        // Asked twice in a row, the same pointer must give the same answer, also when there is no
        // entry.
        const std::optional<QString> entry = names.entryFor(pointer);
        QCOMPARE(names.entryFor(pointer), entry);
        // Compared apart from the text, because value_or turns a missing entry into an empty
        // string.
        QCOMPARE(entry.has_value(), found);
        QCOMPARE(entry.value_or(QString()), expected);
    }

    // Parent labels are the entries with a blank in front, or an empty string where no entry was
    // found.
    void parents_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("father");
        QTest::addColumn<QString>("mother");
        QTest::newRow("both, with a blank in front") << "1 HUSB @I2@|1 WIFE @I4@"
                                                     << " (@I2@) Given /Surname/ Jr."
                                                     << " (@I4@) Low /Case/";
        QTest::newRow("no husband") << "1 WIFE @I4@" << QString() << " (@I4@) Low /Case/";
        // The last wife with an entry wins. In the next row @I3@ has no name and @I8@ no record,
        // so neither replaces @I4@.
        QTest::newRow("two wives: the second")
            << "1 WIFE @I2@|1 WIFE @I4@" << QString() << " (@I4@) Low /Case/";
        QTest::newRow("a nameless second wife keeps the first")
            << "1 WIFE @I4@|1 WIFE @I3@|1 WIFE @I8@" << QString() << " (@I4@) Low /Case/";
        // parentsIn is not told who is shown, so @I1@ can be a father here; membersOf leaves that
        // person out of the partners.
        QTest::newRow("the shown person is not passed over") << "1 HUSB @I1@"
                                                             << " (@I1@) Shown /One/" << QString();
        QTest::newRow("tags are whole") << "1 HUSBAND @I2@|1 WIFE_X @I4@" << QString() << QString();
        // The WIFE line at level 2 lies below the husband and is no member of the family, so the
        // mother stays empty.
        QTest::newRow("lines below a member") << "1 HUSB @I2@|2 WIFE @I4@"
                                              << " (@I2@) Given /Surname/ Jr." << QString();
        QTest::newRow("mistyped levels") << "l HUSB @I2@|\xEF\xBC\x91 WIFE @I4@"
                                         << " (@I2@) Given /Surname/ Jr."
                                         << " (@I4@) Low /Case/";
        // "l WIFE" is read as level 1, which puts the level-2 WIFE below it; the mother is @I5@
        // and not @I4@.
        QTest::newRow("a line below a mistyped member") << "1 HUSB @I2@|l WIFE @I5@|2 WIFE @I4@"
                                                        << " (@I2@) Given /Surname/ Jr."
                                                        << " (@I5@) Karl Friedrich /Meier/";
    }
    void parents() {
        QFETCH(QString, family);
        QFETCH(QString, father);
        QFETCH(QString, mother);
        const auto document = kvr::test::indexedDocument(QString::fromUtf8(kPersons) +
                                                         "0 @F1@ FAM|" + family + "|0 TRLR");
        const kvr::PersonSources sources = kvr::personSourcesOf(*document);
        kvr::RelativeNames names(sources);
        const kvr::FamilyParents parents = kvr::parentsIn(names, familyLine(*document));
        QCOMPARE(parents.father, father);
        QCOMPARE(parents.mother, mother);
    }

    void members_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QStringList>("partners");
        QTest::addColumn<QStringList>("children");
        // Passing over the shown person applies to HUSB and WIFE lines; as a child the person is
        // listed like the others.
        QTest::newRow("shown person as husband passed over, as child listed")
            << "1 HUSB @I1@|1 WIFE @I4@|1 CHIL @I2@|1 CHIL @I1@" << QStringList{"(@I4@) Low /Case/"}
            << QStringList{"(@I2@) Given /Surname/ Jr.", "(@I1@) Shown /One/"};
        // Wives and children alternate in the lines, yet each list keeps its own line order, and
        // the same person may stand in both.
        QTest::newRow("two wives, children in line order")
            << "1 WIFE @I4@|1 CHIL @I4@|1 WIFE @I2@|1 CHIL @I2@"
            << QStringList{"(@I4@) Low /Case/", "(@I2@) Given /Surname/ Jr."}
            << QStringList{"(@I4@) Low /Case/", "(@I2@) Given /Surname/ Jr."};
        QTest::newRow("missing and nameless persons give no entry")
            << "1 HUSB @I8@|1 WIFE @I3@|1 CHIL @I8@" << QStringList() << QStringList();
        QTest::newRow("tags are whole")
            << "1 HUSBAND @I2@|1 WIFE_X @I4@|1 CHILD @I4@" << QStringList() << QStringList();
        // Neither text may close the family, although one starts with 0 and the other with "I";
        // @I6@ after them is still found.
        QTest::newRow("a text ends nothing")
            << "1 HUSB @I4@|0-3 Jahre|1 CHIL @I2@|I WAS BORN|1 CHIL @I6@"
            << QStringList{"(@I4@) Low /Case/"}
            << QStringList{"(@I2@) Given /Surname/ Jr.", "(@I6@) Otto /Fremd/"};
        QTest::newRow("mistyped members")
            << "l HUSB @I1@|l WIFE @I4@|-1 CHIL @I5@" << QStringList{"(@I4@) Low /Case/"}
            << QStringList{"(@I5@) Karl Friedrich /Meier/"};
        // The shown person must not turn up as their own partner when the case of the reference
        // differs.
        QTest::newRow("shown person's reference in another case")
            << "1 HUSB @i1@" << QStringList() << QStringList();
    }
    void members() {
        QFETCH(QString, family);
        QFETCH(QStringList, partners);
        QFETCH(QStringList, children);
        // The family is the last record, without a trailer.
        const auto document =
            kvr::test::indexedDocument(QString::fromUtf8(kPersons) + "0 @F1@ FAM|" + family);
        const kvr::PersonSources sources = kvr::personSourcesOf(*document);
        kvr::RelativeNames names(sources);
        // The last argument is the person shown, whose HUSB or WIFE line gives no partner.
        const kvr::FamilyMembers members = kvr::membersOf(names, familyLine(*document), u"@I1@");
        QCOMPARE(members.partners, partners);
        QCOMPARE(members.children, children);
    }
};

KVR_TEST(PersonRelativesTest)
#include "PersonRelativesTest.moc"
