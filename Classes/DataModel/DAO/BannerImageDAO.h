#pragma once

#include "DataModel/DAO/sqliteDAO.h"

#include <string>

// Table "banner_image": Base64 pictures by path. The import creates it with the server's columns
// (imagePath among them); the declaration here is the app's own minimum.
class BannerImageDAO : public sqliteDAO {
public:
    static BannerImageDAO* getInstance();

    using sqliteDAO::initParam;
    virtual void initParam();
    int createTable();
    // Copies the image text of the first row with that imagePath; image is left as it was otherwise.
    void getImageData(const std::string& imagePath, std::string& image);

private:
    BannerImageDAO();
    static BannerImageDAO* m_mySingleton;
};
