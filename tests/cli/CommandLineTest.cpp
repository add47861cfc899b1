#include "cli/Console.h"
#include "DamagedCollection.h"
#include "cli/ConvertCommand.h"
#include "cli/DownloadCommand.h"
#include "cli/ExitStatus.h"
#include "cli/ReportCommand.h"
#include "FakeClock.h"
#include "files/CollectionFile.h"
#include "FullDisk.h"
#include "HexImage.h"
#include "link/CommandTable.h"
#include "link/LinkSession.h"
#include "link/LoggerMemory.h"
#include "link/MemoryImage.h"
#include "link/MeterLink.h"
#include "link/SimulatedMeter.h"
#include "link/UsbTrafficLog.h"
#include "PdfReader.h"
#include "ProgramFixture.h"
#include "shell/Formats.h"
#include "TestEnvironment.h"
#include "TestLink.h"
#include "TestFiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Bytes(const std::vector<std::uint8_t>& image)
{
    return QByteArray(reinterpret_cast<const char*>(image.data()), static_cast<qsizetype>(image.size()));
}

// The download subcommand in this process, against the simulated meter and its faults.
class DownloadCommandTest : public ::testing::Test {
protected:
    TestEnvironment env;
    ScopedFakeClock clock;
    SimulatedMeter meter;
    TestLink link{meter};
    QTemporaryDir dir;
    QString messages;
    Console console{&messages, false};

    DownloadCommandTest()
    {
        clock.clock.now = DaysFromDateTime(QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7)));
    }

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    int Download(const QString& csv = {}) { return RunDownload({Path("a.REC"), csv}, *link, console); }
    // The meter's memory as a download fetches it.
    std::vector<std::uint8_t> MeterImage() const
    {
        const auto bytes = meter.Memory().Bytes();
        return {bytes.begin(), bytes.begin() + DownloadLength(meter.Memory().MemoryEnd())};
    }
};

}  // namespace

TEST_F(DownloadCommandTest, WritesTheCollectionAsTheWindowSavesItAndTheSamples)
{
    EXPECT_EQ(Download(Path("a.csv")), ExitStatus::Ok) << messages.toStdString();
    EXPECT_EQ(Read(Path("a.REC")), CollectionBytes(MeterImage()));
    const QList<QByteArray> lines = Read(Path("a.csv")).split('\n');
    EXPECT_EQ(lines.front(), "set,time,level_db,interval_s,weighting,response,range");
    int samples = 0;
    for (const QByteArray& line : lines)
        samples += line.startsWith("1,") || line.startsWith("2,") || line.startsWith("3,") || line.startsWith("4,");
    EXPECT_GT(samples, 100);
    EXPECT_TRUE(messages.contains("Downloaded")) << "one final line when standard error is no terminal";
    EXPECT_FALSE(messages.contains(u'\r'));
}

TEST_F(DownloadCommandTest, EachRefusalHasItsStatusAndMessage)
{
    struct Case {
        const char* name;
        std::function<void()> fault;
        int status;
        const char* message;
    } cases[] = {
        {"no meter", [&] { meter.RefuseOpen(); }, ExitStatus::NoMeter, "There is no connection with meter !"},
        {"another model", [&] { meter.AnswerWrongModel(); }, ExitStatus::NoMeter, "not a 574"},
        {"recording", [&] { SendCommand(*link, Cmd::RecKey); }, ExitStatus::NoMeter,
         "The meter is recording data, please stop recording before loading data."},
        {"header without markers", [&] { meter.AnswerWrongMarkers(); }, ExitStatus::NoMeter,
         "There is no connection with meter !"},  // the status poll's markers fail first
        {"a block lost early", [&] { meter.FailRead(5); }, ExitStatus::Transfer, "error code=126"},
        {"an empty logger", [&] { meter.Memory().Erase(); }, ExitStatus::NoData,
         "There was not any data recorded in momery of meter !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        meter.ClearFaults();
        if (meter.Recording())
            SendCommand(*link, Cmd::RecKey);
        messages.clear();
        QFile::remove(Path("a.REC"));
        c.fault();
        EXPECT_EQ(Download(), c.status);
        EXPECT_TRUE(messages.contains(QString::fromLatin1(c.message))) << messages.toStdString();
        EXPECT_FALSE(QFile::exists(Path("a.REC")));
    }
}

TEST_F(DownloadCommandTest, AFailedTransferResynchronisesTheMeter)
{
    const QString logPath = Path("usb.log");
    UsbTrafficLog log(meter, logPath);
    Link().SetTransport(&log);
    const int blocks = DownloadLength(meter.Memory().MemoryEnd()) / 32;
    meter.FailRead(blocks);  // the last block: nearly everything had arrived
    EXPECT_EQ(Download(), ExitStatus::Transfer);
    EXPECT_TRUE(messages.contains("There was error,please try again!   error code=124"));
    const QByteArray last = Read(logPath).trimmed().split('\n').last();
    EXPECT_TRUE(last.contains("WriteCommand 7 -> ") && last.contains(": 02 51 ")) << last.toStdString()
        << ": 'Q' follows the failure";
}

TEST_F(DownloadCommandTest, AnOutputThatCannotBeWrittenLeavesNoFile)
{
    EXPECT_EQ(RunDownload({Path("missing/a.REC"), {}}, *link, console), ExitStatus::File);
    EXPECT_TRUE(messages.contains("missing")) << messages.toStdString();
    EXPECT_EQ(RunDownload({Path("a.REC"), Path("missing/a.csv")}, *link, console), ExitStatus::File);
    EXPECT_FALSE(QFile::exists(Path("missing/a.csv")));
}

TEST_F(DownloadCommandTest, AFullDiskKeepsTheEarlierFiles)
{
    WriteTestFile(Path("a.REC"), "yesterday's collection");
    WriteTestFile(Path("a.csv"), "yesterday's samples");
    {
        FullDisk disk(100);
        EXPECT_EQ(Download(Path("a.csv")), ExitStatus::File);
    }
    EXPECT_TRUE(messages.contains(QDir::toNativeSeparators(Path("a.REC")))) << messages.toStdString();
    EXPECT_EQ(Read(Path("a.REC")), "yesterday's collection");
    EXPECT_EQ(Read(Path("a.csv")), "yesterday's samples");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(u' ').toStdString(),
              "a.REC a.csv");
}

// A recording cut off before its end marker: download --csv and convert of the collection the
// download saved write the same 200 rows its header counts.
TEST_F(DownloadCommandTest, AnInterruptedRecordingGivesTheSameSamplesFromTheMeterAndTheCollection)
{
    LoggerMemory& memory = meter.Memory();
    memory.Erase();
    ASSERT_TRUE(memory.BeginRecording({{2026, 3, 9, 10, 0, 0}, 1, 0x03}));
    for (int k = 0; k < 10; ++k)
        ASSERT_TRUE(memory.AppendSample(600 + k));
    memory.EndRecording();
    memory.SetByte(256 + 13, 200);  // the count went ahead; the end marker was never written
    memory.SetByte(292, 0xFF);
    memory.SetByte(293, 0xFF);
    memory.SetByte(13, 0x23);  // memoryEnd 291
    ASSERT_EQ(Download(Path("meter.csv")), ExitStatus::Ok) << messages.toStdString();
    ASSERT_EQ(RunConvert({Path("a.REC"), Path("collection.csv"), {}}, console), ExitStatus::Ok);
    const QByteArray fromMeter = Read(Path("meter.csv"));
    EXPECT_EQ(fromMeter.count('\n'), 1 + 200);
    EXPECT_EQ(Read(Path("collection.csv")), fromMeter);
}

// A damaged collection is converted and reported, with the warning the window shows.
TEST_F(DownloadCommandTest, ADamagedCollectionIsWrittenWithTheWindowsWarning)
{
    WriteDamagedCollection(Path("damaged.REC"));
    ASSERT_EQ(RunConvert({Path("damaged.REC"), Path("damaged.csv"), {}}, console), ExitStatus::Ok);
    EXPECT_EQ(Read(Path("damaged.csv")).count('\n'), 1 + 3);
    const QString warning = QStringLiteral("Warning: ") + DamagedMarkersSentence(Path("damaged.REC"));
    EXPECT_EQ(messages.trimmed(), warning);
    messages.clear();
    ReportOptions report;
    report.source = Path("damaged.REC");
    report.csv = Path("damaged-metrics.csv");
    ASSERT_EQ(RunReport(report, console), ExitStatus::Ok);
    EXPECT_TRUE(messages.startsWith(warning)) << messages.toStdString();
}

TEST(ConsoleProgress, ABarOnATerminalAndOneLineElsewhere)
{
    QString shown;
    Console terminal(&shown, true);
    terminal.Progress(65536, 131072, QStringLiteral("time left 0:03"));
    terminal.EndProgress(QStringLiteral("Downloaded 131072 bytes."));
    EXPECT_TRUE(shown.startsWith("\r[###############...............] 65536/131072 bytes, time left 0:03"));
    EXPECT_TRUE(shown.endsWith("\nDownloaded 131072 bytes.\n"));

    QString logged;
    Console file(&logged, false);
    file.Progress(65536, 131072, {});
    file.EndProgress(QStringLiteral("Downloaded 131072 bytes."));
    EXPECT_EQ(logged, "Downloaded 131072 bytes.\n");
}

namespace {

// The noise metrics of the four recordings of memory_back_to_back.hex, worked out by hand:
// set 1: 70, 72, 71 dB a second apart: Leq 10 log10((10^7 + 10^7.2 + 10^7.1) / 3) = 71.08,
//        SEL + 10 log10(3) = 75.85, LEX,8h + 10 log10(3 / 28800) = 31.25.
// set 2: 50, 49, 52, 49 dB two seconds apart: Leq 50.18; sorted 52, 50, 49, 49, so L50 is
//        the 2nd (50) and L90 the 4th (49); SEL + 10 log10(8) = 59.22; LEX 14.62.
// set 3: 100.0 and 100.6 dB five seconds apart across midnight, all night: Leq 100.31,
//        SEL 110.31, LEX 65.72, dose 100 x 10/28800 x 10^1.531 = 1.18 %; no day, no Lden.
// set 4: 30 dB and a sample stored as 0, a minute apart: one valid sample, T = 60 s.
const char* const GoldenReport =
    "set,start,duration_s,valid_samples,leq_db,lmax_db,lmin_db,l5_db,l10_db,l50_db,l90_db,l95_db,"
    "sel_db,lex8h_db,dose_pct,lden_db\n"
    "1,2021-03-01 07:00:00,3.0,3,71.1,72.0,70.0,72.0,72.0,71.0,70.0,70.0,75.8,31.3,0.0,\n"
    "2,2021-03-01 07:10:00,8.0,4,50.2,52.0,49.0,52.0,52.0,50.0,49.0,49.0,59.2,,,\n"  // C-weighted: no exposure
    "3,2021-03-02 23:59:58,10.0,2,100.3,100.6,100.0,100.6,100.6,100.6,100.0,100.0,110.3,,,\n"  // C-weighted too
    "4,2021-03-03 10:00:00,60.0,1,30.0,30.0,30.0,30.0,30.0,30.0,30.0,30.0,47.8,3.2,0.0,\n";

}  // namespace

TEST(ReportCommand, OneRowOfNoiseMetricsPerSet)
{
    TestEnvironment env;
    QTemporaryDir dir;
    const QString collection = dir.filePath("golden.REC");
    WriteTestFile(collection, Bytes(ReadHexImage("memory_back_to_back.hex")));
    QString messages;
    Console console(&messages, false);
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // files for programs use '.'
    ReportOptions options;
    options.source = collection;
    options.csv = dir.filePath("report.csv");
    const int status = RunReport(options, console);
    QLocale::setDefault(saved);
    EXPECT_EQ(status, ExitStatus::Ok) << messages.toStdString();
    EXPECT_EQ(Read(dir.filePath("report.csv")), GoldenReport);

    // Drawing is the window program's: a command line without it says so and writes nothing.
    options.csv.clear();
    options.pdf = dir.filePath("report.pdf");
    EXPECT_EQ(RunReport(options, console), ExitStatus::File);
    EXPECT_TRUE(messages.contains("report.pdf")) << messages.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("report.pdf")));
}

TEST_F(ProgramTest, DownloadAndConvertWithoutADisplay)
{
    ASSERT_EQ(Run({"download", "--simulate", "--out", Path("a.REC"), "--csv", Path("a.csv")}), 0)
        << err.toStdString();
    EXPECT_TRUE(out.isEmpty()) << "standard output is for data only";
    ASSERT_EQ(Run({"convert", Path("a.REC")}), 0) << err.toStdString();
    EXPECT_EQ(out.toUtf8(), Read(Path("a.csv"))) << "convert prints the samples the download wrote";
    ASSERT_EQ(Run({"convert", Path("a.REC"), "--csv", Path("b.csv"), "--sets", Path("sets.csv")}), 0);
    EXPECT_EQ(Read(Path("b.csv")), Read(Path("a.csv")));
    EXPECT_TRUE(Read(Path("sets.csv")).startsWith("set,start,interval_s,samples,"));
}

TEST_F(ProgramTest, ConvertWritesEverySampleOfAGoldenMemory)
{
    WriteTestFile(Path("golden.REC"), Bytes(ReadHexImage("memory_back_to_back.hex")));
    ASSERT_EQ(Run({"convert", Path("golden.REC")}), 0) << err.toStdString();
    EXPECT_EQ(out,
              "set,time,level_db,interval_s,weighting,response,range\n"
              "1,2021-03-01 07:00:00,70.0,1,dBA,FAST,50-110\n"
              "1,2021-03-01 07:00:01,72.0,1,dBA,FAST,50-110\n"
              "1,2021-03-01 07:00:02,71.0,1,dBA,FAST,50-110\n"
              "2,2021-03-01 07:10:00,50.0,2,dBC,SLOW,30-130\n"
              "2,2021-03-01 07:10:02,49.0,2,dBC,SLOW,30-130\n"
              "2,2021-03-01 07:10:04,52.0,2,dBC,SLOW,30-130\n"
              "2,2021-03-01 07:10:06,49.0,2,dBC,SLOW,30-130\n"
              "3,2021-03-02 23:59:58,100.0,5,dBC,FAST,70-130\n"
              "3,2021-03-03 00:00:03,100.6,5,dBC,FAST,70-130\n"
              "4,2021-03-03 10:00:00,30.0,60,dBA,SLOW,30-90\n"
              "4,2021-03-03 10:01:00,0.0,60,dBA,SLOW,30-90\n");
}

// The meter's clock knows no zones: in a zone that skips and repeats an hour, its times are
// written as they are.
TEST_F(ProgramTest, ConvertWritesTheMetersTimesAcrossClockChanges)
{
    WriteTestFile(Path("changes.REC"), Bytes(ReadHexImage("memory_clock_changes.hex")));
    zone = QStringLiteral("Europe/Berlin");
    ASSERT_EQ(Run({"convert", Path("changes.REC"), "--sets", Path("sets.csv")}), 0) << err.toStdString();
    EXPECT_EQ(out,
              "set,time,level_db,interval_s,weighting,response,range\n"
              "1,2024-03-31 01:59:00,70.0,30,dBA,FAST,50-110\n"
              "1,2024-03-31 01:59:30,71.2,30,dBA,FAST,50-110\n"
              "1,2024-03-31 02:00:00,72.5,30,dBA,FAST,50-110\n"
              "1,2024-03-31 02:00:30,69.1,30,dBA,FAST,50-110\n"
              "2,2024-10-27 02:59:30,50.0,30,dBC,SLOW,30-130\n"
              "2,2024-10-27 03:00:00,51.0,30,dBC,SLOW,30-130\n");
    EXPECT_TRUE(Read(Path("sets.csv")).contains("72.5,2024-03-31 02:00:00,69.1,2024-03-31 02:00:30,"));
    ASSERT_EQ(Run({"report", Path("changes.REC")}), 0) << err.toStdString();
    EXPECT_TRUE(out.contains("\n2,2024-10-27 02:59:30,")) << out.toStdString();
}

TEST_F(ProgramTest, ReportWritesTheMetricsAndAPagePerSetWithoutADisplay)
{
    WriteTestFile(Path("golden.REC"), Bytes(ReadHexImage("memory_back_to_back.hex")));
    ASSERT_EQ(Run({"report", Path("golden.REC")}), 0) << err.toStdString();
    EXPECT_EQ(out, GoldenReport);

    ASSERT_EQ(Run({"report", Path("golden.REC"), "--pdf", Path("golden.pdf")}), 0) << err.toStdString();
    EXPECT_TRUE(out.isEmpty()) << "only the PDF was asked for";
    EXPECT_EQ(PdfPageCount(Path("golden.pdf")), 4);

    ASSERT_EQ(Run({"report", Path("golden.REC"), "--csv", Path("r.csv"), "--pdf=" + Path("r.pdf")}), 0)
        << err.toStdString();
    EXPECT_EQ(Read(Path("r.csv")), GoldenReport);
    EXPECT_EQ(PdfPageCount(Path("r.pdf")), 4);
}

// The commands load only what they use: the window libraries come in for the report's pages
// alone (which shows that the loader's list would name them).
TEST_F(ProgramTest, OnlyTheReportsPagesLoadTheWindowLibraries)
{
    WriteTestFile(Path("golden.REC"), Bytes(ReadHexImage("memory_back_to_back.hex")));
    listLoads = true;
    const QList<QStringList> withoutWindows = {{"--version"},
                                               {"--help"},
                                               {"report", Path("golden.REC")},
                                               {"convert", Path("golden.REC")},
                                               {"meters", "--simulate"}};
    for (const QStringList& arguments : withoutWindows) {
        ASSERT_EQ(Run(arguments), 0) << arguments.join(' ').toStdString() << err.toStdString();
        EXPECT_TRUE(err.contains("libQt6Core.so")) << "the loader listed nothing";
        for (const char* library : {"libQt6Gui.so", "libQt6Widgets.so", "qx574-windows.so"})
            EXPECT_FALSE(err.contains(library)) << arguments.join(' ').toStdString() << " loads " << library;
    }
    ASSERT_EQ(Run({"report", Path("golden.REC"), "--pdf", Path("golden.pdf")}), 0) << err.toStdString();
    EXPECT_TRUE(err.contains("qx574-windows.so") && err.contains("libQt6Gui.so"));
    EXPECT_EQ(PdfPageCount(Path("golden.pdf")), 4);
}

TEST_F(ProgramTest, BadInputGivesItsStatusAndNeverACrash)
{
    WriteTestFile(Path("empty.REC"), {});
    QByteArray random(5000, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 2654435761u) >> 13);
    random[9] = '\x7f';  // far more recordings than a meter can hold
    WriteTestFile(Path("random.REC"), random);
    WriteTestFile(Path("short.REC"), Bytes(ReadHexImage("memory_back_to_back.hex")).left(200));
    struct Case {
        QStringList arguments;
        int status;
        const char* message;
    } cases[] = {
        {{"download", "--simulate"}, ExitStatus::Usage, "download needs --out"},
        {{"convert"}, ExitStatus::Usage, "see qx574 convert --help"},
        {{"convert", "x.REC", "--bogus"}, ExitStatus::Usage, "bogus"},
        {{"convert", Path("missing.REC")}, ExitStatus::File, "missing.REC"},
        {{"convert", dir.path()}, ExitStatus::File, "folder"},
        {{"convert", Path("empty.REC")}, ExitStatus::NoData, "There was not any data"},
        {{"convert", Path("random.REC")}, ExitStatus::NoData, "cannot be decoded"},
        {{"convert", Path("short.REC")}, ExitStatus::NoData, "There was not any data"},
        {{"convert", Path("golden.REC"), "--csv", Path("nowhere/x.csv")}, ExitStatus::File, "nowhere"},
        {{"report"}, ExitStatus::Usage, "report needs one file: a collection, graph, survey or log of qx574 watch."},
        {{"report", Path("golden.REC"), "--pdf"}, ExitStatus::Usage, "--pdf"},
        {{"report", Path("missing.REC")}, ExitStatus::File, "missing.REC"},
        {{"report", Path("random.REC"), "--pdf", Path("r.pdf")}, ExitStatus::NoData, "cannot be decoded"},
        {{"report", Path("golden.REC"), "--csv", Path("nowhere/x.csv")}, ExitStatus::File, "nowhere"},
        {{"report", Path("golden.REC"), "--pdf", Path("nowhere/x.pdf")}, ExitStatus::File, "nowhere"},
        {{"report", Path("golden.REC"), "--periods", "7m"}, ExitStatus::Usage,
         "--periods 7m is not one of 1m, 5m, 10m, 15m, 30m, 60m and 1d."},
        {{"report", Path("golden.REC"), "--histogram", "0.25"}, ExitStatus::Usage, "--histogram 0.25 is not"},
        {{"report", Path("golden.REC"), "--above", "70"}, ExitStatus::Usage, "--above goes with --events"},
        {{"report", Path("golden.REC"), "--events", "--for", "ten"}, ExitStatus::Usage, "--for ten is not a number"},
        {{"report", Path("golden.REC"), "--events", "--above", "70"}, ExitStatus::Usage,
         "--events needs --above DB and --for SECONDS"},
        {{"report", Path("golden.REC"), "--den", "--day", "06-18"}, ExitStatus::Usage,
         "day 06-18, evening 19-23 and night 23-07 do not follow one another"},
        {{"report", Path("golden.REC"), "--night", "23-07"}, ExitStatus::Usage, "--night goes with --den"},
        {{"report", Path("golden.REC"), "--exclude", "2024-01-01 10:00:00/2024-01-01 09:00:00/dog"},
         ExitStatus::Usage, "--exclude \"2024-01-01 10:00:00/2024-01-01 09:00:00/dog\" is not"},
        {{"report", Path("golden.REC"), "--json"}, ExitStatus::Usage, "--json"},
        {{"report", Path("missing.qxs")}, ExitStatus::File, "missing.qxs"},
        {{"report", Path("random.REC") + ".csv"}, ExitStatus::File, "Cannot open"},
        {{"report", Path("sets.csv"), "--exposure"}, ExitStatus::File, "is not a log of qx574 watch"},
        {{"report", Path("empty.log")}, ExitStatus::NoData, "holds no readings"},
        {{"report", Path("golden.REC"), "--exclude", "2024-01-01 09:00:00/2024-01-01 10:00:00/dog", "--pdf", Path("g.pdf")},
         ExitStatus::Usage, "--pdf draws the sets of a collection (.REC) as recorded, without exclusions"},
        // No meter is plugged into the machine that runs the tests.
        {{"download", "--out", Path("real.REC")}, ExitStatus::NoMeter, "There is no connection with meter !"},
        {{"watch", "--duration", "1"}, ExitStatus::NoMeter, "There is no connection with meter !"},
        {{"watch", "--simulate", "--every", "0.2"}, ExitStatus::Usage, "--every"},
        {{"watch", "--simulate", "--every", "fast"}, ExitStatus::Usage, "--every"},
        {{"watch", "--simulate", "--duration", "-3"}, ExitStatus::Usage, "--duration"},
        {{"watch", "--simulate", "--leq", "0.5"}, ExitStatus::Usage, "--leq"},
        {{"watch", "--simulate", "--format", "xml"}, ExitStatus::Usage, "--format is csv, jsonl or influx"},
        {{"watch", "--simulate", "--tag", "site"}, ExitStatus::Usage, "--tag needs key=value"},
        {{"watch", "--simulate", "--tag", "meter=x"}, ExitStatus::Usage, "--tag meter"},
        {{"watch", "--simulate", "--mqtt", "http://host/noise"}, ExitStatus::Usage, "mqtt://"},
        {{"watch", "--simulate", "--mqtt", "mqtt://u:secret@host"}, ExitStatus::Usage, "topic prefix"},
        {{"watch", "--simulate", "--ha-discovery"}, ExitStatus::Usage, "--ha-discovery goes with --mqtt"},
        {{"watch", "--simulate", "--mqtt", "mqtt://host/n", "--spool-max", "1kB"}, ExitStatus::Usage, "--spool-max"},
        {{"watch", "--simulate", "--mqtt", "mqtt://host/n", "--mqtt-password-file", Path("missing.txt")},
         ExitStatus::File, "missing.txt"},
        {{"watch", "--serial", "NOPE-1", "--duration", "1"}, ExitStatus::NoMeter, "NOPE-1"},
        {{"download", "--serial", "NOPE-1", "--out", Path("real.REC")}, ExitStatus::NoMeter, "NOPE-1"},
        {{"meters"}, ExitStatus::NoMeter, "No meter is attached."},
        {{"meters", "--serial", "A"}, ExitStatus::Usage, "--simulate"},
        {{"watch", "--simulate", "log.csv"}, ExitStatus::Usage, "watch takes no file name"},
        {{"watch", "--simulate", "--duration", "1", "--out", Path("nowhere/w.csv")}, ExitStatus::File, "nowhere"},
    };
    WriteTestFile(Path("golden.REC"), Bytes(ReadHexImage("memory_back_to_back.hex")));
    WriteTestFile(Path("sets.csv"), "set,start,interval_s,samples\n1,2021-03-01 07:00:00,1,3\n");
    WriteTestFile(Path("empty.log"), "time,record,level_db\n");
    WriteTestFile(Path("log.csv"), "time,record,level_db\n2024-05-06 23:00:00.000,reading,50.0\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(Run(c.arguments), c.status) << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromLatin1(c.message), Qt::CaseInsensitive)) << err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(Path("real.REC")));
    EXPECT_FALSE(QDir(Path("nowhere")).exists());
    EXPECT_FALSE(err.contains("secret")) << "a password is never shown";
}

TEST_F(ProgramTest, MetersListsTheSimulatedMetersAndWatchNamesItsOwn)
{
    ASSERT_EQ(Run({"meters", "--simulate", "--serial", "QX-A", "--serial", "QX-B"}), 0) << err.toStdString();
    EXPECT_EQ(out, "QX-A\t574 (simulated)\tsimulated\nQX-B\t574 (simulated)\tsimulated\n");
    ASSERT_EQ(Run({"meters", "--simulate"}), 0);
    EXPECT_EQ(out, "QX574-0012345\t574 (simulated)\tsimulated\n");

    ASSERT_EQ(Run({"watch", "--simulate", "--serial", "QX-B", "--every", "0.5", "--duration", "1", "--format", "jsonl"}),
              0)
        << err.toStdString();
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QJsonObject record = QJsonDocument::fromJson(lines[i].toUtf8()).object();
        EXPECT_EQ(record.value("meter").toString(), "QX-B");
        EXPECT_EQ(record.value("seq").toInteger(), i + 1);
    }
}

TEST_F(ProgramTest, WatchPrintsReadingsWithoutADisplay)
{
    ASSERT_EQ(Run({"watch", "--simulate", "--every", "0.5", "--duration", "2"}), 0) << err.toStdString();
    const QStringList lines = out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + 4) << out.toStdString();
    EXPECT_TRUE(lines[0].startsWith("time,record,level_db,"));
    for (qsizetype i = 1; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].contains(",reading,")) << lines[i].toStdString();
    EXPECT_TRUE(err.contains("Records written: 4 (4 readings, 0 Leq); gaps: 0;")) << err.toStdString();
}

TEST_F(ProgramTest, WatchEndsCleanlyOnASignal)
{
    const QString log = Path("w.jsonl");
    QProcess process;
    process.setProcessEnvironment(WithoutDisplay());
    process.start(QStringLiteral(QX574_PROGRAM),
                  {"watch", "--simulate", "--every", "0.5", "--format", "jsonl", "--out", log});
    QElapsedTimer waited;
    waited.start();
    while (Read(log).count('\n') < 2 && waited.elapsed() < 60000)
        QThread::msleep(50);
    process.terminate();  // as Ctrl-C: the signal ends the run, not the process
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(QString::fromLocal8Bit(process.readAllStandardError()).contains("Records written: "));
    const QList<QByteArray> lines = Read(log).split('\n');
    EXPECT_GE(lines.size(), 3);
    EXPECT_TRUE(lines.back().isEmpty()) << "no record is cut short";
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_TRUE(QJsonDocument::fromJson(lines[i]).isObject()) << lines[i].toStdString();
}
