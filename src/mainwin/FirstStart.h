#pragma once

// What start-up offers when parts of the program folder are missing.

// With the horse-name-origin texts wanted (HoyuUpdate "1") and data/origin missing: asks
// whether to set them up; Yes creates the folder and downloads every text, No turns the
// texts off (File/Origin "0").
void offerOriginSetup();
