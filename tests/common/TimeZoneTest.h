// Shared by the tests that depend on the local time zone.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

// The time of a UTC calendar moment.
inline int64_t Utc(int year, int month, int day, int hour = 0, int minute = 0) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    return timegm(&fields);
}

// Pins the process's time zone for one test and restores it afterwards.
class TimeZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* zone = std::getenv("TZ");
        m_hadZone = zone != nullptr;
        if (m_hadZone) m_savedZone = zone;
    }
    void TearDown() override {
        if (m_hadZone)
            setenv("TZ", m_savedZone.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    bool m_hadZone = false;
    std::string m_savedZone;
};

// A test run in UTC.
class UtcTest : public TimeZoneTest {
protected:
    void SetUp() override {
        TimeZoneTest::SetUp();
        UseZone("UTC");
    }
};

// A test run in a zone with daylight saving.
class NewYorkTest : public TimeZoneTest {
protected:
    void SetUp() override {
        TimeZoneTest::SetUp();
        UseZone("America/New_York");
    }
};
