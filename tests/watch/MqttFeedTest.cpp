#include "FakeMqttClient.h"
#include "watch/HomeAssistantDiscovery.h"
#include "watch/MqttFeed.h"
#include "watch/MqttTarget.h"
#include "watch/RunWatch.h"
#include "watch/WatchSpool.h"
#include "WatchRunFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer's runtime answers this; GCC ships no header declaring it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

QJsonObject Json(const QByteArray& payload) { return QJsonDocument::fromJson(payload).object(); }

// qx574 watch publishing through a scripted broker.
class MqttFeedTest : public WatchRunFixture {
protected:
    FakeMqttClient broker;
    MqttTarget target = *ParseMqttUrl(QStringLiteral("mqtt://127.0.0.1/noise"), &messages);
    QString spoolPath = Path("meter.spool");
    qint64 spoolMax = 1000000;

    WatchEnd Watch(std::int64_t durationMs, std::int64_t leqMs = 0, bool haDiscovery = false, bool writeOut = false)
    {
        WatchSpool spool;
        QString error;
        EXPECT_TRUE(spool.Open(spoolPath, spoolMax, &error)) << error.toStdString();
        WatchOptions options = Options(durationMs);
        options.leqMs = leqMs;
        options.firstSeq = spool.NextSeq();
        options.writeOut = writeOut;
        MqttFeed feed({target, options.meter, QStringLiteral("574"), haDiscovery, leqMs > 0}, spool, broker, tell);
        return RunWatch(options, *link, tell, wait, &feed);
    }

    // The seq of every record published, in the order they were.
    std::vector<qint64> PublishedSeqs() const
    {
        std::vector<qint64> seqs;
        for (const FakeMqttClient::Message& message : broker.published)
            if (message.topic.startsWith("noise/") && !message.topic.endsWith("/status"))
                seqs.push_back(Json(message.payload).value("seq").toInteger());
        return seqs;
    }
};

// The bytes the program holds on its heap (without what AddressSanitizer keeps of freed blocks).
std::size_t HeapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Each number once, from first on, in order, after dropping repeats of numbers already seen.
void ExpectNoGap(const std::vector<qint64>& seqs, qint64 first, qint64 last)
{
    qint64 next = first;
    for (const qint64 seq : seqs) {
        ASSERT_LE(seq, next) << "a gap before " << seq;
        if (seq == next)
            ++next;
    }
    EXPECT_EQ(next, last + 1);
}

}  // namespace

TEST_F(MqttFeedTest, RecordsArePublishedInOrderWithTheStatusAndDiscovery)
{
    ASSERT_EQ(Watch(10000, 5000, true), WatchEnd::Done) << messages.toStdString();
    ASSERT_TRUE(broker.will);
    EXPECT_EQ(broker.will->topic, "noise/QX574-0012345/status");
    EXPECT_EQ(broker.will->payload, "offline");
    EXPECT_EQ(broker.clientId, "qx574-QX574-0012345");

    const std::vector<FakeMqttClient::Message>& sent = broker.published;
    ASSERT_GT(sent.size(), 4u);
    EXPECT_EQ(sent.front().topic, "noise/QX574-0012345/status");
    EXPECT_EQ(sent.front().payload, "online");
    EXPECT_TRUE(sent.front().retain);
    EXPECT_EQ(sent.back().topic, "noise/QX574-0012345/status");
    EXPECT_EQ(sent.back().payload, "offline") << "a clean end says so";
    EXPECT_TRUE(sent.back().retain);

    int readings = 0;
    int leqs = 0;
    int discovery = 0;
    for (const FakeMqttClient::Message& message : sent) {
        if (message.topic.startsWith("homeassistant/")) {
            ++discovery;
            EXPECT_TRUE(message.retain);
        } else if (message.topic == "noise/QX574-0012345/reading") {
            ++readings;
            EXPECT_FALSE(message.retain);
            const QJsonObject reading = Json(message.payload);
            EXPECT_EQ(reading.value("record").toString(), "reading");
            EXPECT_EQ(reading.value("meter").toString(), Serial);
            EXPECT_TRUE(reading.value("level_db").isDouble());
        } else if (message.topic == "noise/QX574-0012345/leq") {
            ++leqs;
            EXPECT_GT(Json(message.payload).value("energy_pa2s").toDouble(), 0.0);
        }
    }
    EXPECT_EQ(readings, 10);
    EXPECT_EQ(leqs, 2);
    EXPECT_EQ(discovery, 2);
    const std::vector<qint64> seqs = PublishedSeqs();
    EXPECT_EQ(seqs.size(), 12u) << "no repeats while the broker answers";
    ExpectNoGap(seqs, 1, 12);
    EXPECT_FALSE(QFile::exists(Path("watch.csv"))) << "only the broker was asked for";

    WatchSpool spool;
    QString error;
    ASSERT_TRUE(spool.Open(spoolPath, spoolMax, &error));
    EXPECT_EQ(spool.Pending(), 0);
    EXPECT_EQ(spool.NextSeq(), 13u);
}

TEST_F(MqttFeedTest, ABrokerAwayLosesNothingAndIsTriedAgainLessOften)
{
    // Acknowledgements stop a moment before the broker goes: the records on their way then are
    // the only ones sent twice.
    wait.At(2500, [&] { broker.autoAcknowledge = false; });
    wait.At(5200, [&] { broker.Drop(); });
    wait.At(40000, [&] { broker.brokerUp = true; broker.autoAcknowledge = true; });
    ASSERT_EQ(Watch(90000), WatchEnd::Done) << messages.toStdString();

    std::vector<std::uint32_t> gaps;
    for (std::size_t i = 2; i < broker.connectTicks.size(); ++i)
        gaps.push_back(broker.connectTicks[i] - broker.connectTicks[i - 1]);
    // 1 s after the loss, then twice as long each time: the broker is back at 40 s and found at
    // the attempt 32 s after the one before.
    EXPECT_EQ(gaps, (std::vector<std::uint32_t>{2000, 4000, 8000, 16000, 32000}));

    const std::vector<qint64> seqs = PublishedSeqs();
    ExpectNoGap(seqs, 1, 90);
    EXPECT_EQ(seqs.size(), 90u + 3u) << "the readings of 3, 4 and 5 s were on their way";
    EXPECT_TRUE(messages.contains("is away")) << messages.toStdString();
    EXPECT_TRUE(messages.contains("Publishing to mqtt://127.0.0.1:1883/noise")) << messages.toStdString();
}

TEST_F(MqttFeedTest, WhatAKilledRunLeftInTheSpoolGoesFirstInTheNextRun)
{
    broker.brokerUp = false;
    ASSERT_EQ(Watch(5000), WatchEnd::Done);
    EXPECT_TRUE(PublishedSeqs().empty());
    broker.brokerUp = true;
    ASSERT_EQ(Watch(3000), WatchEnd::Done);
    EXPECT_EQ(PublishedSeqs(), (std::vector<qint64>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(MqttFeedTest, AFullSpoolDropsTheOldestAndARecordSaysHowMany)
{
    spoolMax = 64000;
    broker.brokerUp = false;
    wait.At(600000, [&] { broker.brokerUp = true; });
    ASSERT_EQ(Watch(700000, 0, false, true), WatchEnd::Done) << messages.toStdString();
    QFile file(Path("watch.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    qint64 dropped = 0;
    qint64 records = 0;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine();
        if (line.startsWith("time,"))
            continue;
        ++records;
        const qsizetype at = line.indexOf("its ");
        if (line.contains(",dropped,") && at > 0)
            dropped += line.mid(at + 4).split(' ').front().toLongLong();
    }
    EXPECT_GT(dropped, 0);
    const std::vector<qint64> seqs = PublishedSeqs();
    EXPECT_EQ(static_cast<qint64>(seqs.size()) + dropped, records) << "each record either sent or counted";
    EXPECT_EQ(seqs.back(), records);
    EXPECT_TRUE(messages.contains("oldest records were dropped")) << messages.toStdString();
}

// A week's bound (bench/WatchBench.cpp measures the week) rests on two things a few hours
// show: the spool is compacted as records are acknowledged, so the file stays near its
// compaction size, and the run keeps nothing per record, so the heap does not grow with them.
TEST_F(MqttFeedTest, HoursAtOneReadingASecondKeepTheSpoolCompactedAndTheHeapFlat)
{
    // The spool in memory, where syncing costs nothing.
    QTemporaryDir shm(QStringLiteral("/dev/shm/qx574-hours-XXXXXX"));
    if (shm.isValid())
        spoolPath = shm.filePath(QStringLiteral("hours.spool"));
    broker.keepMessages = false;
    WatchSpool spool;
    QString error;
    ASSERT_TRUE(spool.Open(spoolPath, spoolMax, &error)) << error.toStdString();
    WatchOptions options = Options(0);
    options.leqMs = 60000;
    options.style.format = WatchFormat::Influx;
    options.out = QStringLiteral("/dev/null");
    MqttFeed feed({target, options.meter, QStringLiteral("574"), true, true}, spool, broker, tell);

    options.durationMs = 3600 * 1000;  // an hour first, for what is made once
    ASSERT_EQ(RunWatch(options, *link, tell, wait, &feed), WatchEnd::Done);
    const std::size_t before = HeapInUse();
    const int hours = 6;
    options.durationMs = hours * 3600 * 1000;
    options.firstSeq = spool.NextSeq();
    ASSERT_EQ(spool.Open(spoolPath, spoolMax, &error), true) << error.toStdString();
    ASSERT_EQ(RunWatch(options, *link, tell, wait, &feed), WatchEnd::Done);
    const std::size_t after = HeapInUse();

    const int records = hours * 3600 + hours * 60;
    EXPECT_GE(broker.published_count, records);
    EXPECT_EQ(spool.Pending(), 0);
    // Over 4 MB of records went through the spool; compaction keeps about 1 MB of it.
    EXPECT_LT(QFileInfo(spoolPath).size(), 3 * 512 * 1024);
    // Less than 12 bytes a record: anything kept per record would show.
    EXPECT_LT(static_cast<double>(after) - static_cast<double>(before), 12.0 * records);
}

TEST(MqttTarget, AddressesAndTheirFaults)
{
    QString error;
    const std::optional<MqttTarget> full =
        ParseMqttUrl(QStringLiteral("mqtts://ann:s3cret@broker.example:8884/site/noise/"), &error);
    ASSERT_TRUE(full) << error.toStdString();
    EXPECT_TRUE(full->tls);
    EXPECT_EQ(full->host, "broker.example");
    EXPECT_EQ(full->port, 8884);
    EXPECT_EQ(full->user, "ann");
    EXPECT_EQ(full->password, "s3cret");
    EXPECT_EQ(full->prefix, "site/noise");
    EXPECT_FALSE(full->Shown().contains("s3cret"));
    EXPECT_EQ(MeterTopic(*full, QStringLiteral("A/B+#"), "reading"), "site/noise/A_B__/reading");
    EXPECT_EQ(ParseMqttUrl(QStringLiteral("mqtt://host/x"), &error)->port, 1883);
    EXPECT_EQ(ParseMqttUrl(QStringLiteral("mqtts://host/x"), &error)->port, 8883);

    for (const char* bad : {"http://host/noise", "mqtt:///noise", "mqtt://host", "mqtt://host/", "mqtt://host/a/#",
                            "mqtt://host/a?b=c", "mqtt://u:hidden@host/a+b"}) {
        SCOPED_TRACE(bad);
        error.clear();
        EXPECT_FALSE(ParseMqttUrl(QString::fromLatin1(bad), &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_FALSE(error.contains("hidden")) << "a password is never shown";
    }
}

TEST(HomeAssistantDiscovery, OneDevicePerMeterWithTheUnitOfItsWeighting)
{
    QString error;
    const MqttTarget target = *ParseMqttUrl(QStringLiteral("mqtt://host/noise"), &error);
    const struct {
        bool aWeighting;
        const char* unit;
        const char* name;
    } cases[] = {{true, "dBA", "Sound level"}, {false, "dB", "Sound level (C-weighted)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        const std::vector<DiscoveryMessage> messages =
            HomeAssistantDiscovery(target, QStringLiteral("SN 7/1"), QStringLiteral("574"), c.aWeighting, true);
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0].topic, "homeassistant/sensor/qx574_SN_7_1_level/config");
        EXPECT_EQ(messages[1].topic, "homeassistant/sensor/qx574_SN_7_1_leq/config");
        const QJsonObject level = Json(messages[0].payload);
        EXPECT_EQ(level.value("name").toString(), c.name);
        EXPECT_EQ(level.value("unique_id").toString(), "qx574_SN_7_1_level");
        EXPECT_EQ(level.value("device_class").toString(), "sound_pressure");
        EXPECT_EQ(level.value("unit_of_measurement").toString(), c.unit);
        EXPECT_EQ(level.value("state_class").toString(), "measurement");
        EXPECT_EQ(level.value("state_topic").toString(), "noise/SN 7_1/reading");
        EXPECT_EQ(level.value("value_template").toString(), "{{ value_json.level_db }}");
        EXPECT_EQ(level.value("availability_topic").toString(), "noise/SN 7_1/status");
        const QJsonObject device = level.value("device").toObject();
        EXPECT_EQ(device.value("identifiers").toArray().first().toString(), "qx574_SN_7_1");
        EXPECT_EQ(device.value("serial_number").toString(), "SN 7/1");
        EXPECT_EQ(device.value("model").toString(), "574");
        EXPECT_EQ(Json(messages[1].payload).value("device").toObject(), device) << "one device for both sensors";
        EXPECT_EQ(Json(messages[1].payload).value("state_topic").toString(), "noise/SN 7_1/leq");
    }
    EXPECT_EQ(HomeAssistantDiscovery(target, QStringLiteral("A"), QStringLiteral("574"), true, false).size(), 1u);
}
