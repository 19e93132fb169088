// placeholder until the web loader lands
