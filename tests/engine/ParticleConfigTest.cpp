/*
 * Writes small particle property lists into a temporary directory and checks which values are read
 * from them. The directory is set as the search path, so the files are found by bare name.
 */
#include "engine/ParticleConfig.h"
#include "engine/FileUtils.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>

TEST(ParticleConfig, ReadsCountAndTimesFromAParticleFile) {
    TempDir dir;
    engine::FileUtils::getInstance()->setSearchPaths({dir.path()});
    // Wraps the given keys in a complete property list. The stream is a temporary that closes at
    // the end of the statement, so the file is complete before it is read.
    auto write = [&](const std::string& name, const std::string& body) {
        std::ofstream(dir.path() + name)
            << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" << body << "</dict></plist>";
    };
    // The count is stored as a real here and as an integer in the next file; both must be
    // accepted.
    write("hart_get.plist", "<key>maxParticles</key><real>40</real><key>duration</key><real>0.5</real>"
                            "<key>particleLifespan</key><real>0.8</real>"
                            "<key>textureFileName</key><string>hart.png</string>");
    write("trajectory.plist",
          "<key>maxParticles</key><integer>12</integer><key>duration</key><real>-1</real>");
    write("other.plist", "<key>name</key><string>x</string>");

    engine::ParticleConfig heart;
    ASSERT_TRUE(heart.initWithFile("hart_get.plist"));
    EXPECT_EQ(heart.totalParticles, 40);
    EXPECT_FLOAT_EQ(heart.duration, 0.5f);
    EXPECT_FLOAT_EQ(heart.lifespan, 0.8f);
    EXPECT_EQ(heart.textureFileName, "hart.png");

    engine::ParticleConfig trail;
    ASSERT_TRUE(trail.initWithFile("trajectory.plist"));
    EXPECT_EQ(trail.totalParticles, 12);
    // The duration of -1 in the file equals the constant for an effect without an end.
    EXPECT_FLOAT_EQ(trail.duration, engine::ParticleConfig::kForever);

    LogCapture log;
    engine::ParticleConfig none;
    // A readable property list without particle settings is refused too, not filled with defaults.
    EXPECT_FALSE(none.initWithFile("other.plist"));
    EXPECT_FALSE(none.initWithFile("missing.plist"));
    EXPECT_TRUE(log.contains("missing.plist"));
}
