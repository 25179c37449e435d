/*
 * Looks up a picture's text by its path in banner_image. The single instance is created on first
 * use and declares its columns in its constructor, ahead of any query.
 */
#include "DataModel/DAO/BannerImageDAO.h"

#include "DataModel/DAO/RecordField.h"

BannerImageDAO* BannerImageDAO::m_mySingleton = nullptr;

BannerImageDAO::BannerImageDAO() {
    initParam();
}

BannerImageDAO* BannerImageDAO::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new BannerImageDAO();
    }
    return m_mySingleton;
}

void BannerImageDAO::initParam() {
    // The two lists pair up by position: id with the primary key type, image with the text type.
    initParam("banner_image", {{"id", "image"}, {"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL DEFAULT 0"}});
}

int BannerImageDAO::createTable() {
    return sqliteDAO::createTable();
}

void BannerImageDAO::getImageData(const std::string& imagePath, std::string& image) {
    const sqliteDAO::RecordList rows = getDataByCondition({{"imagePath", imagePath}});
    if (!rows.empty()) {
        image = RecordField::text(rows.front(), "image");
    }
}
